// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>

// Pictures of one size, addressed by index, drawn from SVG resources. An
// empty resource name leaves its place blank.
class ImageList {
public:
    ImageList(QSize size, const QStringList& svgResources);

    QSize size() const { return m_size; }
    qsizetype count() const { return m_pictures.size(); }
    // An empty icon for an index outside the list.
    QIcon icon(int index) const;
    // The picture with a check mark over its lower right corner, for an item
    // that is ticked: a menu draws a ticked item's picture with no mark of
    // its own but a faint frame.
    QIcon checkedIcon(int index) const;

private:
    QSize m_size;
    QList<QPixmap> m_pictures;
};
