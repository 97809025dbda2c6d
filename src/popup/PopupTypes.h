// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

// A colour: red in the lowest byte, then green, then blue. Values with the
// high byte set name system colours, resolved when painting.
using TColor = quint32;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindowText = clSystemColor | 8;

constexpr int redOf(TColor c) {
    return int(c & 0xFF);
}
constexpr int greenOf(TColor c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(TColor c) {
    return int((c >> 16) & 0xFF);
}
constexpr TColor rgb(int red, int green, int blue) {
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}
constexpr bool isSystemColor(TColor c) {
    return (c & 0xFF000000) != 0;
}

// Each held in one byte, with these values.
enum class TOrientation : quint8 { mbHorizontal = 0, mbVertical = 1 };
enum class TSlideImageDrawMethod : quint8 { dmActualSize = 0, dmTile = 1, dmFit = 2 };
enum class TDefaultMonitor : quint8 {
    dmDesktop = 0,
    dmPrimary = 1,
    dmMainForm = 2,
    dmActiveForm = 3
};
enum class TAlignment : quint8 { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// A cursor identifier: 0 the default, negative values the standard cursors.
using TCursor = qint16;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

// Pixels per slide step, always within 1..50.
class TScrollSpeed {
public:
    constexpr TScrollSpeed(int speed) : m_speed(quint8(qBound(1, speed, 50))) {}
    constexpr operator int() const { return m_speed; }

private:
    quint8 m_speed;
};

// Bit n of the option byte is the n-th option.
enum class TSlidePopupOption : quint8 {
    spAutoOpenURL = 0,
    spSystemFont = 1,
    spCascadePopups = 2,
    spAllowScroll = 3,
    spAllowHyperlink = 4,
};

class TSlidePopupOptions {
public:
    constexpr TSlidePopupOptions() = default;
    constexpr TSlidePopupOptions(std::initializer_list<TSlidePopupOption> options) {
        for (TSlidePopupOption o : options)
            m_bits |= bit(o);
    }
    static constexpr TSlidePopupOptions fromByte(quint8 bits) {
        TSlidePopupOptions options;
        options.m_bits = bits & 0x1F;
        return options;
    }
    constexpr quint8 toByte() const { return m_bits; }
    constexpr bool contains(TSlidePopupOption o) const { return m_bits & bit(o); }
    constexpr void include(TSlidePopupOption o) { m_bits |= bit(o); }
    constexpr void exclude(TSlidePopupOption o) { m_bits &= quint8(~bit(o)); }
    friend constexpr bool operator==(TSlidePopupOptions, TSlidePopupOptions) = default;

private:
    static constexpr quint8 bit(TSlidePopupOption o) { return quint8(1u << quint8(o)); }
    quint8 m_bits = 0;
};

// A font as the popup's settings describe it; the window turns it into one
// of the desktop's fonts.
struct PopupFont {
    enum Style : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    static constexpr quint8 DEFAULT_CHARSET = 1;

    QString Name = QStringLiteral("MS Sans Serif");
    // Pixels; negative: the height of the characters, positive: of the
    // whole cell.
    int Height = -11;
    TColor Color = clWindowText;
    quint8 Styles = 0;
    quint8 Charset = DEFAULT_CHARSET;

    bool has(Style s) const { return Styles & s; }
    friend bool operator==(const PopupFont&, const PopupFont&) = default;
};

// A picture the popup draws: rows top to bottom, one colour a pixel. Empty
// when it has no pixels.
class PopupBitmap {
public:
    PopupBitmap() = default;
    // `pixels` holds width × height colours; a size that does not match
    // leaves the bitmap empty.
    PopupBitmap(int width, int height, QList<TColor> pixels);

    bool isEmpty() const { return m_pixels.isEmpty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    TColor pixel(int x, int y) const { return m_pixels.at(y * m_width + x); }
    const QList<TColor>& pixels() const { return m_pixels; }
    friend bool operator==(const PopupBitmap&, const PopupBitmap&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    QList<TColor> m_pixels;
};
