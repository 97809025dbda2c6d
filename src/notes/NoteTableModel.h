// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

class DateSeparator;
class NoteStore;

// The note store as a read-only table: one row per stored record, in store
// order, one column per store column, titled with its name. Cells are drawn
// from the store each time they are shown, so a date-time appears with the
// date separator's value at that moment.
class NoteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    NoteTableModel(const NoteStore& store, const DateSeparator& dates, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const NoteStore& m_store;
    const DateSeparator& m_dates;
};
