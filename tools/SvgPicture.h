// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

// The drawing `svg` stretched over a transparent size × size picture, in
// premultiplied ARGB; a drawing that cannot be read ends the tool.
inline QImage svgPicture(const QString& svg, int size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        qFatal("cannot read %s", qPrintable(svg));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
