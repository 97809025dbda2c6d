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

// The pixels of picture `index` of a valid icon file when it is a palette
// bitmap (1, 4 or 8 bits a pixel): ARGB values, the top row first, opaque in
// the palette's colour, 0 where the AND mask is set (an index past the
// palette is black). Empty for any other picture, which only an image reader
// reads.
struct Pixels {
    int width = 0;
    int height = 0;
    QList<quint32> argb;
};
Pixels palettePixels(const QByteArray& bytes, int index);

} // namespace IconFile
