// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ItemDelegate.h"

ItemDelegate::ItemDelegate(int height, IconFor iconFor, QObject* parent)
    : QStyledItemDelegate(parent), m_height(height), m_iconFor(std::move(iconFor)) {}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is replaced, and only when positive; the width stays the style's.
    if (m_height > 0)
        size.setHeight(m_height);
    return size;
}

void ItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_iconFor)
        return;
    // A null icon from iconFor keeps whatever decoration the model gave; any other icon replaces
    // it, always drawn at 16 by 16.
    const QIcon icon = m_iconFor(index);
    if (icon.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = icon;
    option->decorationSize = QSize(16, 16);
}
