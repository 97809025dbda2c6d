// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the file system gives them: bytes. Qt's own conversion turns
// bytes that are not valid in the locale's encoding (Big5 names from old
// archives on a UTF-8 desktop) into U+FFFD, and the name then names no file.
// These two keep every byte: a byte that does not decode becomes the lone
// surrogate U+DC00 + byte, which encode() turns back into that byte. A name
// with such a character must reach the file system through encode(), never
// through a Qt file class.
namespace FileName {

QString decode(QByteArrayView bytes);
QByteArray encode(const QString& name);
// Whether the name holds a byte that did not decode.
bool hasRawBytes(const QString& name);
// The name as a person reads it, never to reach the file system: each run of
// bytes that did not decode read as Big5, as old Traditional Chinese archives
// write their names, where it reads whole; else left as it is (boxes).
QString shown(const QString& name);

} // namespace FileName
