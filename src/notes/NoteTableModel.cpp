// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/NoteTableModel.h"

#include "core/DateText.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "notes/NoteStore.h"

// Every change to the store's records becomes a full model reset. cursorMoved is not connected,
// because moving the cursor changes no cell.
NoteTableModel::NoteTableModel(const NoteStore& store, const DateSeparator& dates, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_dates(dates) {
    connect(&store, &NoteStore::aboutToChangeRows, this, &NoteTableModel::beginResetModel);
    connect(&store, &NoteStore::rowsChanged, this, &NoteTableModel::endResetModel);
}

int NoteTableModel::rowCount(const QModelIndex& parent) const {
    // A closed store reports no rows instead of calling recordCount, which would throw.
    return parent.isValid() || !m_store.isOpen() ? 0 : m_store.recordCount();
}

int NoteTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_store.columns().size());
}

QVariant NoteTableModel::data(const QModelIndex& index, int role) const {
    // Indices beyond the current size are answered with an empty value rather than passed to the
    // store, which would throw.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    // One line per row: the content's line breaks show as blanks.
    QString line = m_store.textAt(index.row(), index.column(), m_dates.value());
    // "\r\n" is replaced first, so a Windows line break becomes one blank and not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ');
    line.replace(u'\r', u' ');
    return line;
}

QVariant NoteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    // note.dat's own columns are headed in the user's language; a column
    // some other program added keeps its stored name.
    const QString& name = m_store.columns()[section].name;
    // Names are compared exactly. A column whose name differs in any way is headed with its stored
    // name.
    if (name == Names::noteDueColumn)
        return Texts::noteDueHeader();
    if (name == Names::noteTitleColumn)
        return Texts::noteTitleHeader();
    if (name == Names::noteContentColumn)
        return Texts::noteContentHeader();
    return name;
}
