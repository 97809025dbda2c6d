// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>

// Draws the items of a list or tree at one fixed height (0: the style's),
// each after the picture `iconFor` gives it (none for an empty icon).
class ItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using IconFor = std::function<QIcon(const QModelIndex&)>;
    explicit ItemDelegate(int height, IconFor iconFor = {}, QObject* parent = nullptr);

    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_height;
    IconFor m_iconFor;
};
