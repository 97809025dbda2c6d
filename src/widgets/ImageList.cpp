// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"

#include <QPainter>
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
