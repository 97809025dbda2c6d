// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

ImageList::ImageList(QSize size, const QStringList& svgResources) : m_size(size) {
    for (const QString& resource : svgResources) {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        if (!resource.isEmpty()) {
            QSvgRenderer renderer(resource);
            QPainter painter(&picture);
            renderer.render(&painter);
        }
        m_pictures << picture;
    }
}

QIcon ImageList::icon(int index) const {
    if (index < 0 || index >= m_pictures.size())
        return {};
    return QIcon(m_pictures[index]);
}

QIcon ImageList::checkedIcon(int index) const {
    if (index < 0 || index >= m_pictures.size())
        return {};
    QPixmap picture = m_pictures[index];
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A green disc ringed in white, a white tick on it: seen on light menus
    // and dark ones alike.
    const qreal side = m_size.width() / 24.0;
    painter.scale(side, m_size.height() / 24.0);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0x1f, 0x8f, 0x2e));
    painter.drawEllipse(QPointF(16.25, 16.25), 7, 7);
    QPainterPath tick;
    tick.moveTo(12.6, 16.4);
    tick.lineTo(15.3, 19.1);
    tick.lineTo(19.9, 13.4);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.end();
    return QIcon(picture);
}
