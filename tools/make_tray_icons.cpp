// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the program's icon files from its drawings, into the resources folder
// given:
//   tray/app.ico, tray/frame0.ico … frame3.ico   classic icon files of 4710
//       bytes: 16 × 16 and 32 × 32, each in 16 and in 256 colours, palette
//       bitmaps with AND masks, from icons/app.svg and tray/frame0.svg …
//   tray/frames.iconlist   the four frames in the icon list's stored form
//   icons/hicolor/<n>x<n>/apps/timed-shutdown.png   the program's icon for
//       the desktop
// The output depends only on the drawings; the results are committed, this
// tool only remakes them.
#include "SvgPicture.h"
#include "tray/IconList.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <climits>
#include <cstdio>

namespace {

QImage render(const QString& svg, int size) {
    return svgPicture(svg, size).convertToFormat(QImage::Format_ARGB32);
}

int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int nearest(QRgb pixel, const QList<QRgb>& colours) {
    int best = 0;
    for (int i = 1; i < colours.size(); ++i)
        if (distance(pixel, colours[i]) < distance(pixel, colours[best]))
            best = i;
    return best;
}

// Without smoothed edges, as small and 16-colour pictures are drawn: each pixel takes
// the drawing's colour at its centre, never a blend of two.
QImage renderCrisp(const QString& svg, int size) {
    constexpr int kScale = 8;
    const QImage large = render(svg, size * kScale);
    // The drawing's own colours, as its file names them.
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(svg));
    QList<QRgb> flat;
    static const QRegularExpression colour(QStringLiteral("#[0-9a-fA-F]{6}"));
    for (const auto& m : colour.globalMatch(QString::fromUtf8(file.readAll())))
        if (!flat.contains(QColor(m.captured()).rgb()))
            flat << QColor(m.captured()).rgb();
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb p = large.pixel(x * kScale + kScale / 2, y * kScale + kScale / 2);
            image.setPixel(x, y, qAlpha(p) < 128 ? 0u : flat[nearest(p, flat)]);
        }
    }
    return image;
}

// The 16 colours of the classic palette, in their usual order.
QList<QRgb> classic16() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
            0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
}

// The classic 16, a 6 × 6 × 6 colour cube and a ramp of 24 greys.
QList<QRgb> palette256() {
    QList<QRgb> colours = classic16();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; i < 24; ++i)
        colours << qRgb(8 + i * 10, 8 + i * 10, 8 + i * 10);
    return colours;
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One picture as a bitmap header, the palette, the colour rows and the AND
// mask, rows bottom up, each padded to four bytes.
QByteArray bitmap(const QImage& image, int bits) {
    const QList<QRgb> colours = bits == 4 ? classic16() : palette256();
    const int size = image.width();
    const int colourRow = (size * bits + 31) / 32 * 4;
    const int maskRow = (size + 31) / 32 * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0);
    put32(out, quint32((colourRow + maskRow) * size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (QRgb c : colours)
        put32(out, quint32(qBlue(c) | qGreen(c) << 8 | qRed(c) << 16));
    QByteArray mask;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        QByteArray maskBits(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool clear = qAlpha(pixel) < 128;
            const int index = clear ? 0 : nearest(pixel, colours);
            if (bits == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
            if (clear)
                maskBits[x / 8] = char(maskBits[x / 8] | 0x80 >> (x % 8));
        }
        out += row;
        mask += maskBits;
    }
    return out + mask;
}

QByteArray iconFile(const QString& svg) {
    struct Picture {
        int size;
        int bits;
    };
    const Picture pictures[] = {{16, 4}, {16, 8}, {32, 4}, {32, 8}};
    QByteArray directory;
    QByteArray data;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, 4);
    const int headerSize = 6 + 16 * 4;
    for (const Picture& p : pictures) {
        const QImage picture =
            p.bits == 4 || p.size == 16 ? renderCrisp(svg, p.size) : render(svg, p.size);
        const QByteArray image = bitmap(picture, p.bits);
        directory.append(char(p.size));
        directory.append(char(p.size));
        directory.append(char(p.bits == 4 ? 16 : 0));
        directory.append('\0');
        put16(directory, 1);
        put16(directory, quint16(p.bits));
        put32(directory, quint32(image.size()));
        put32(directory, quint32(headerSize + data.size()));
        data += image;
    }
    return directory + data;
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    std::printf("%s (%lld bytes)\n", qPrintable(path), qlonglong(bytes.size()));
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QString appSvg = resources.filePath(QStringLiteral("icons/app.svg"));
    write(resources.filePath(QStringLiteral("tray/app.ico")), iconFile(appSvg));

    TIconList frames;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("tray/frame%1").arg(i);
        const QByteArray bytes = iconFile(resources.filePath(name + QStringLiteral(".svg")));
        write(resources.filePath(name + QStringLiteral(".ico")), bytes);
        TIcon icon;
        if (!icon.loadFromData(bytes))
            qFatal("made an icon file that does not read back");
        frames.add(&icon);
    }
    write(resources.filePath(QStringLiteral("tray/frames.iconlist")), frames.writeData());

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        render(appSvg, size).save(&buffer, "PNG");
        write(resources.filePath(
                  QStringLiteral("icons/hicolor/%1x%1/apps/timed-shutdown.png").arg(size)),
              png);
    }
    return 0;
}
