// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/IconFile.h"

#include <QtEndian>

namespace {
// The directory is a 6-byte header (a zero, the type 1, the image count) followed by one 16-byte
// entry per image, whose bytes 8 and 12 hold the picture's size and offset.
constexpr qsizetype kDirHeader = 6;
constexpr qsizetype kDirEntry = 16;
constexpr qsizetype kBitmapHeader = 40;
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 i32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// A picture of an icon file: a PNG, or a bitmap header, its palette, the
// colour rows and the rows of the AND mask, all inside `size` bytes.
bool isPicture(const QByteArray& file, qsizetype offset, qsizetype size) {
    // Not a copy: p borrows file's bytes, and isValid() has already checked that offset plus size
    // lies inside the file.
    const QByteArray p = QByteArray::fromRawData(file.constData() + offset, size);
    if (p.startsWith(kPngSignature))
        return true;
    // The header fields read below reach byte 36, so anything shorter than the 40-byte header is
    // refused before reading them.
    if (size < kBitmapHeader)
        return false;
    const quint32 headerSize = u32(p, 0);
    const qint32 width = i32(p, 4);
    // The stored height counts the colour rows and the mask rows together, so a 32×32 icon stores
    // 64 and this gives 32.
    const qint32 height = i32(p, 8) / 2; // the colour rows, then the mask's
    const quint16 planes = u16(p, 12);
    const quint16 bits = u16(p, 14);
    if (headerSize < kBitmapHeader || headerSize > quint32(size) || planes != 1)
        return false;
    if (width <= 0 || width > 256 || height <= 0 || height > 256)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const quint32 used = u32(p, 32);
    // Only depths up to 8 have a palette: the used count, or 2^bits when it is 0, so 4 bits with 0
    // gives 16 four-byte entries.
    const qint64 colours = bits <= 8 ? (used != 0 ? used : 1u << bits) : 0;
    if (colours > 256)
        return false;
    // Rows are padded to whole 4-byte words: width 20 at 4 bits is 80 bits, giving (80+31)/32*4 =
    // 12 bytes, and the 1-bit mask row gives 4.
    const qint64 colourRow = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 maskRow = (qint64(width) + 31) / 32 * 4;
    // For a 20×20 4-bit picture with a 40-byte header: 40 + 16*4 + (12+4)*20 = 424 bytes must fit.
    const qint64 needed = headerSize + colours * 4 + (colourRow + maskRow) * height;
    return needed <= size;
}
} // namespace

namespace IconFile {

bool isValid(const QByteArray& bytes) {
    if (bytes.size() < kDirHeader)
        return false;
    const quint16 count = u16(bytes, 4);
    // A nonzero first field, a type other than 1 or an empty directory is refused.
    if (u16(bytes, 0) != 0 || u16(bytes, 2) != 1 || count == 0)
        return false;
    const qsizetype directoryEnd = kDirHeader + kDirEntry * count;
    if (directoryEnd > bytes.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirHeader + kDirEntry * i;
        const qint64 size = u32(bytes, entry + 8);
        const qint64 offset = u32(bytes, entry + 12);
        // Each picture must be at least 8 bytes, so the PNG signature check stays inside it, and
        // it must start after the directory and end within the file; the 64-bit sum cannot
        // overflow.
        if (size < kPngSignature.size() || offset < directoryEnd || offset + size > bytes.size())
            return false;
        if (!isPicture(bytes, offset, size))
            return false;
    }
    return true;
}

QList<Image> images(const QByteArray& bytes) {
    QList<Image> result;
    if (!isValid(bytes))
        return result;
    const int count = u16(bytes, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirHeader + kDirEntry * i;
        Image image;
        // A size byte of 0 stands for 256.
        image.width = quint8(bytes[entry]) == 0 ? 256 : quint8(bytes[entry]);
        image.height = quint8(bytes[entry + 1]) == 0 ? 256 : quint8(bytes[entry + 1]);
        image.bitCount = u16(bytes, entry + 6);
        // With no depth in the entry, a PNG counts as 32 bits and a bitmap gives the bit count
        // from its own header.
        if (image.bitCount == 0) {
            const qsizetype offset = u32(bytes, entry + 12);
            image.bitCount =
                bytes.mid(offset).startsWith(kPngSignature) ? 32 : u16(bytes, offset + 14);
        }
        result << image;
    }
    return result;
}

Pixels palettePixels(const QByteArray& bytes, int index) {
    Pixels out;
    if (!isValid(bytes) || index < 0 || index >= u16(bytes, 4))
        return out;
    const qsizetype entry = kDirHeader + kDirEntry * index;
    const QByteArray p = QByteArray::fromRawData(bytes.constData() + u32(bytes, entry + 12),
                                                 u32(bytes, entry + 8));
    if (p.startsWith(kPngSignature))
        return out;
    const int bits = u16(p, 14);
    // Only palette depths are turned into pixels; PNGs and 16-, 24- or 32-bit bitmaps give empty
    // Pixels.
    if (bits != 1 && bits != 4 && bits != 8)
        return out;
    // isValid() has seen every row of the colours and of the mask inside.
    const int width = i32(p, 4);
    const int height = i32(p, 8) / 2;
    const quint32 used = u32(p, 32);
    // Recomputed as isPicture() did, which has already kept it at 256 or below.
    const qsizetype colours = used != 0 ? used : 1u << bits;
    const qsizetype palette = u32(p, 0);
    const qsizetype colourRows = palette + colours * 4;
    const qsizetype colourRow = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype maskRows = colourRows + colourRow * height;
    const qsizetype maskRow = (qsizetype(width) + 31) / 32 * 4;
    const auto* data = reinterpret_cast<const uchar*>(p.constData());
    out.width = width;
    out.height = height;
    out.argb.resize(qsizetype(width) * height);
    for (int y = 0; y < height; ++y) {
        // Stored from the bottom row up.
        const uchar* colour = data + colourRows + colourRow * (height - 1 - y);
        const uchar* mask = data + maskRows + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            // Pixels are packed high bits first: at 4 bits, x = 3 starts at bit 12, which is byte
            // 1 shifted by 8-4-4 = 0, its low nibble.
            const int at = (colour[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            quint32 argb = 0;
            // A set mask bit leaves the pixel fully transparent; a clear one makes it opaque.
            if (!(mask[x / 8] & (0x80 >> (x % 8)))) {
                argb = 0xff000000u;
                // An index past the palette stays opaque black.
                if (at < colours) {
                    const uchar* quad = data + palette + at * 4; // blue, green, red, unused
                    // Palette entries are stored blue, green, red, so this builds 0xAARRGGBB.
                    argb |= quint32(quad[2]) << 16 | quint32(quad[1]) << 8 | quad[0];
                }
            }
            // Output rows run top-down, the reverse of the file's order.
            out.argb[qsizetype(y) * width + x] = argb;
        }
    }
    return out;
}

} // namespace IconFile
