// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/ui/PopupPainting.h"

#include "popup/PopupColors.h"
#include "widgets/Fonts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace PopupPainting {

namespace {
// The window system's colour indices, as the palette holds them.
QPalette::ColorRole roleOf(int index) {
    // The index is the low byte of a system colour. Several indices share one role, and any index
    // not listed, clWindowText's 8 among them, falls to WindowText.
    switch (index) {
    case 1:  // desktop
    case 2:  // active caption
    case 13: // highlight
        return QPalette::Highlight;
    case 5: // window
        return QPalette::Base;
    case 9:  // caption text
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Mid;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark shadow
        return QPalette::Shadow;
    case 23: // tool tip text
        return QPalette::ToolTipText;
    case 24: // tool tip background
        return QPalette::ToolTipBase;
    default: // window text and the rest
        return QPalette::WindowText;
    }
}

QRgb toRgb(TColor color) {
    // TColor keeps red in its lowest byte, QRgb in its third, so the channels are rebuilt one by
    // one; qRgb makes the pixel opaque.
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

TColor resolved(TColor color) {
    // A system colour becomes its palette colour as plain red, green and blue; a plain colour
    // comes back unchanged.
    const QColor c = toQColor(color);
    return rgb(c.red(), c.green(), c.blue());
}
} // namespace

QColor toQColor(TColor color) {
    if (isSystemColor(color))
        return QGuiApplication::palette().color(roleOf(int(color & 0xFF)));
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

QFont toQFont(const PopupFont& f) {
    // Either sign of Height is given as its magnitude, so −11 and 11 give the same size, and 0
    // becomes 1.
    QFont font = Fonts::face(f.Name, std::max(1, std::abs(f.Height)));
    font.setBold(f.has(PopupFont::fsBold));
    font.setItalic(f.has(PopupFont::fsItalic));
    font.setUnderline(f.has(PopupFont::fsUnderline));
    font.setStrikeOut(f.has(PopupFont::fsStrikeOut));
    return font;
}

Qt::CursorShape toCursorShape(TCursor cursor) {
    switch (cursor) {
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        // crDefault, crArrow and any identifier not listed show the arrow.
        return Qt::ArrowCursor;
    }
}

QImage toImage(const PopupBitmap& bitmap) {
    // In Format_RGB32 each pixel of a scan line is one QRgb, which is what makes the casts below
    // valid. An empty bitmap gives a 0 × 0 image, and the loops do not run.
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            line[x] = toRgb(bitmap.pixel(x, y));
    }
    return image;
}

PopupBitmap toBitmap(const QImage& image) {
    if (image.isNull())
        return {};
    // The conversion lets an image of any format be read as 32-bit pixels; alpha is dropped.
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    QList<TColor> pixels;
    pixels.reserve(qsizetype(rgb32.width()) * rgb32.height());
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x)
            pixels << rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    // The pixel count matches width × height, so the constructor keeps them.
    return PopupBitmap(rgb32.width(), rgb32.height(), std::move(pixels));
}

QImage transparentCorner(const PopupBitmap& bitmap) {
    QImage image = toImage(bitmap).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel names the transparent colour, and every pixel of exactly that colour
    // anywhere becomes fully transparent. The bitmap must not be empty: picture checks this before
    // calling.
    const QRgb clear = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), clear, qRgba(0, 0, 0, 0));
    }
    return image;
}

QImage gradient(QSize size, TColor color1, TColor color2, TOrientation orientation) {
    QImage image(size, QImage::Format_RGB32);
    // An empty size gives a null image, which is returned as it is.
    if (image.isNull())
        return image;
    // BlendColor works on the red, green and blue bytes, so system colours are turned into real
    // colours first.
    const TColor c1 = resolved(color1);
    const TColor c2 = resolved(color2);
    const int w = size.width();
    const int h = size.height();
    if (orientation == TOrientation::mbVertical) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Row y is at y of h, so row 0 is exactly color1 and the last row stops one step short
            // of color2.
            std::fill_n(line, w, toRgb(PopupColors::BlendColor(c1, c2, y, h)));
        }
    } else {
        // Every row of a horizontal gradient is the same, so the first row is computed once and
        // copied to the rest.
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(0));
        for (int x = 0; x < w; ++x)
            first[x] = toRgb(PopupColors::BlendColor(c1, c2, x, w));
        for (int y = 1; y < h; ++y)
            std::copy_n(first, w, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}

QImage picture(QSize size, const PopupBitmap& bitmap, TSlideImageDrawMethod method) {
    QImage image(size, QImage::Format_RGB32);
    // White shows wherever the picture does not cover, such as around an image drawn at its actual
    // size or under transparent pixels.
    image.fill(Qt::white);
    if (bitmap.isEmpty() || image.isNull())
        return image;
    const QImage source = transparentCorner(bitmap);
    QPainter painter(&image);
    switch (method) {
    case TSlideImageDrawMethod::dmActualSize:
        painter.drawImage(0, 0, source);
        break;
    case TSlideImageDrawMethod::dmTile:
        // Tiles are laid from the origin in steps of the source's size, and the painter clips the
        // last ones at the image's edge. The steps are never zero because an empty bitmap returned
        // earlier.
        for (int x = 0; x < size.width(); x += source.width())
            for (int y = 0; y < size.height(); y += source.height())
                painter.drawImage(x, y, source);
        break;
    case TSlideImageDrawMethod::dmFit:
        // The source is stretched to the whole size, its aspect ratio ignored.
        painter.drawImage(QRect(QPoint(0, 0), size), source);
        break;
    }
    return image;
}

QImage strip() {
    // The strip is read from a Qt resource as a BMP; QImage is null when it cannot be loaded.
    return QImage(QStringLiteral(":/bitmaps/STRIP"), "BMP");
}

} // namespace PopupPainting
