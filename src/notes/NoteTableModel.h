// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

class NoteStore;

// The note store as a read-only table: one row per stored record, in store
// order, one column per store column, titled with its name. Cells are drawn
// from the store each time they are shown, so a date-time appears with the
// date separator in force at that moment.
class NoteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit NoteTableModel(const NoteStore& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const NoteStore& m_store;
};
