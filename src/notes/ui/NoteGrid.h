// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

class DateSeparator;
class Dialogs;
class NoteStore;
class NoteTableModel;

// The notebook's read-only grid. Its selected row is the store's current
// record: a click moves the store's cursor there, the arrow keys move it
// through the store's own moves (next, prior, first, last), and every move
// of the cursor, whoever makes it, moves the selection.
class NoteGrid : public QTableView {
    Q_OBJECT
public:
    explicit NoteGrid(QWidget* parent = nullptr);

    // Shows `store` from now on, its dates joined by `dates`; `dialogs`
    // report a move that fails.
    void setStore(NoteStore& store, const DateSeparator& dates, Dialogs& dialogs);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void showCursor();
    void rowChosen(const QModelIndex& current);

    NoteStore* m_store = nullptr;
    Dialogs* m_dialogs = nullptr;
    NoteTableModel* m_model = nullptr;
    bool m_following = false;
};
