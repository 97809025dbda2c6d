// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// The icon-file format (.ico): a directory of pictures, each a palette or
// true-colour bitmap with its AND mask, or a PNG.
namespace IconFile {

struct Image {
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

// Whether the bytes are a well-formed icon file whose every picture lies
// inside it.
bool isValid(const QByteArray& bytes);
// The pictures of a valid icon file, in its own order.
QList<Image> images(const QByteArray& bytes);

} // namespace IconFile
