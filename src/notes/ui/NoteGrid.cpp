// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/NoteGrid.h"

#include "notes/NoteStore.h"
#include "notes/NoteTableModel.h"
#include "platform/ErrorReport.h"

#include <QHeaderView>

// The grid is read-only, with one whole row selected at a time. Tab leaves the grid rather than
// moving between cells, and header clicks do nothing.
NoteGrid::NoteGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(130);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
}

// The model is parented to the grid. Store cursor moves and model resets re-select the store's
// row, and a row the user chooses moves the store.
void NoteGrid::setStore(NoteStore& store, const DateSeparator& dates, Dialogs& dialogs) {
    m_store = &store;
    m_dialogs = &dialogs;
    m_model = new NoteTableModel(store, dates, this);
    setModel(m_model);
    connect(&store, &NoteStore::cursorMoved, this, &NoteGrid::showCursor);
    connect(m_model, &QAbstractItemModel::modelReset, this, &NoteGrid::showCursor);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &NoteGrid::rowChosen);
}

void NoteGrid::showCursor() {
    // A recNo outside the model's rows gives an invalid index, which clears the selection. The
    // column kept is the current one, or 0 when there is none (-1).
    const int row = m_store->recNo();
    const QModelIndex index = m_model->index(row, qMax(0, currentIndex().column()));
    // m_following stops rowChosen from sending this selection back to the store.
    m_following = true;
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_following = false;
}

void NoteGrid::rowChosen(const QModelIndex& current) {
    if (m_following || !current.isValid())
        return;
    // An error from moveTo is shown through the dialogs instead of leaving the slot.
    ErrorReport::run(*m_dialogs, [&] { m_store->moveTo(current.row()); });
}

QModelIndex NoteGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Down, Up, Ctrl+Home and Ctrl+End move the store's cursor; the index returned is where the
    // store landed, so the view selects that row. Other keys, or no open store, keep the table's
    // own movement.
    const bool ctrl = modifiers & Qt::ControlModifier;
    std::function<void()> move;
    if (action == MoveDown)
        move = [this] { m_store->next(); };
    else if (action == MoveUp)
        move = [this] { m_store->prior(); };
    else if (action == MoveHome && ctrl)
        move = [this] { m_store->first(); };
    else if (action == MoveEnd && ctrl)
        move = [this] { m_store->last(); };
    if (!move || !m_store || !m_store->isOpen())
        return QTableView::moveCursor(action, modifiers);
    ErrorReport::run(*m_dialogs, move);
    return m_model->index(m_store->recNo(), qMax(0, currentIndex().column()));
}
