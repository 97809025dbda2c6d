// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>

// Pictures of one size, addressed by index. A name is a drawing's path under
// resources/icons/ without ".svg" ("notes/save"); the drawings are rasterised
// at the sizes the forms use while the program is built (tools/make_pictures).
// An empty name, or one not drawn at this size, leaves its place blank.
class ImageList {
public:
    ImageList(QSize size, const QStringList& names);

    QSize size() const { return m_size; }
    qsizetype count() const { return m_pictures.size(); }
    // An empty icon for an index outside the list.
    QIcon icon(int index) const;
    // The picture with a check mark over its lower right corner, for an item
    // that is ticked: a menu draws a ticked item's picture with no mark of
    // its own but a faint frame.
    QIcon checkedIcon(int index) const;

    // The program's icon, as windows and their frames show it.
    static QIcon windowIcon();

private:
    QSize m_size;
    QList<QPixmap> m_pictures;
};
