// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What a notebook file holds: its columns, in order, and every record, in
// order. A cell is null, a date-time (days since 1899-12-30 as a double), a
// text, or, in other columns, an integer, a real number or bytes.
enum class NoteColumnType { DateTime, Text, Other };

struct NoteColumn {
    QString name;
    NoteColumnType type = NoteColumnType::Other;
    // For other columns, the type an SQLite notebook declares for the column
    // (empty for none), kept so that a save declares it again.
    QString sqlType = {};

    friend bool operator==(const NoteColumn&, const NoteColumn&) = default;
};

struct NoteRows {
    QList<NoteColumn> columns;
    QList<QVariant> cells; // row after row, one cell per column

    qsizetype rowCount() const { return columns.isEmpty() ? 0 : cells.size() / columns.size(); }
};
