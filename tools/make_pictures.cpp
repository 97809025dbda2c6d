// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the forms' pictures from their SVG drawings at build time, so that the
// program neither renders SVG nor decodes an image file at run time:
//   make_pictures ICONS OUT SIZE NAME...
//       each drawing ICONS/NAME.svg as OUT/SIZE/NAME.argb, drawn as a picture
//       list draws it (stretched over SIZE × SIZE)
//   make_pictures --window-icon ICONS OUT SIZE NAME...
//       the same, drawn as a window icon at SIZE is (Qt's SVG icon engine)
// An .argb file is the picture's pixels as they lie in memory: SIZE rows of
// SIZE premultiplied 32-bit ARGB values in the build machine's byte order, the
// very layout the program shows them from (widgets/ImageList).
#include "SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstring>

namespace {

QImage drawn(const QString& svg, int size, bool windowIcon) {
    if (windowIcon) {
        const QIcon icon(svg);
        if (icon.isNull())
            qFatal("cannot read %s", qPrintable(svg));
        return icon.pixmap(QSize(size, size))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return svgPicture(svg, size);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int arg = 1;
    const bool windowIcon = argc > 1 && std::strcmp(argv[1], "--window-icon") == 0;
    if (windowIcon)
        ++arg;
    if (argc - arg < 4) {
        std::fprintf(stderr, "usage: %s [--window-icon] ICONS OUT SIZE NAME...\n", argv[0]);
        return 2;
    }
    const QDir icons(QString::fromLocal8Bit(argv[arg]));
    const QDir out(QString::fromLocal8Bit(argv[arg + 1]));
    const int size = QByteArray(argv[arg + 2]).toInt();
    if (size <= 0)
        qFatal("not a size: %s", argv[arg + 2]);
    for (int i = arg + 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QImage image = drawn(icons.filePath(name + QStringLiteral(".svg")), size, windowIcon);
        if (image.size() != QSize(size, size))
            qFatal("%s: drawn at %dx%d", qPrintable(name), image.width(), image.height());
        const QString path = out.filePath(QStringLiteral("%1/%2.argb").arg(size).arg(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        for (int y = 0; y < size; ++y)
            file.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(size) * 4);
        if (!file.flush())
            qFatal("cannot write %s", qPrintable(path));
    }
    return 0;
}
