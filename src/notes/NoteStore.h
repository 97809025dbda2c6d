// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTimeValue.h"
#include "notes/NoteRows.h"
#include "notes/NoteSqlite.h"

#include <QObject>

// The record set that holds every note while the program runs. Records keep
// file order and a new one goes to the end. A cursor marks the current record,
// with two flags: at-beginning (BOF) and at-end (EOF), both set while the
// store is empty or closed. At most one record is pending: a new one
// (append) or a change to the current one (edit), until post or cancel.
// Failures are AppErrors; on a closed store every operation but load, the
// flags and close fails.
class NoteStore : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    // `saveSteps` is told of each step of an SQLite save.
    explicit NoteStore(NoteSqlite::SaveHook saveSteps = {}, QObject* parent = nullptr);

    // The columns of a new notebook: "日期時間", "標題" and "內容".
    static QList<NoteColumn> noteColumns();

    bool isOpen() const { return m_open; }
    // Reads the notebook stored in `path` (an SQLite file) and puts it in
    // place of the records, the cursor on the first one; a pending change is
    // dropped. On failure the store is as it was, open or closed: a notebook
    // that cannot be read never costs the notes in memory.
    void load(const QString& path);
    // Posts a pending change, then replaces the file with every record. On
    // failure the file is as it was and the store keeps every record, the
    // posted change among them, so that a failed save never loses an edit.
    void save(const QString& path);
    // Opens a notebook of these columns and no records.
    void openEmpty(const QList<NoteColumn>& columns);
    void close();

    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recordCount() const;
    // The stored record the cursor is on; -1 when there is none, and while a
    // new record is pending.
    int recNo() const;
    State state() const { return m_state; }

    // Moves post a pending change first.
    void first();
    void last();
    void next();  // at the last record: stays there and sets EOF
    void prior(); // at the first record: stays there and sets BOF
    void moveTo(int row);

    void append();
    void edit();
    void post();
    void cancel();
    // Removes the current record; the next becomes current, or the new last.
    void remove();

    const QList<NoteColumn>& columns() const { return m_rows.columns; }
    // Fails when there is no column of that name.
    int columnIndex(QStringView name) const;

    // The current record, pending or stored. Text shows a date-time in the
    // date-text format, its date's parts joined by `dateSeparator`.
    DateTimeValue dateTime(QStringView column) const;
    QString text(QStringView column, QChar dateSeparator = u'/') const;
    // Only while a record is pending.
    void setDateTime(QStringView column, DateTimeValue value);
    void setText(QStringView column, const QString& value);

    // Any stored record, without moving the cursor.
    DateTimeValue dateTimeAt(int row, int column) const;
    QString textAt(int row, int column, QChar dateSeparator = u'/') const;

    // Groups changes: while one lives, listeners hear nothing; they hear of
    // the whole group once it ends (a grid then redraws once, not per row).
    class Batch {
    public:
        explicit Batch(NoteStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NoteStore& m_store;
    };

Q_SIGNALS:
    // Around every change of the records or columns: load, close, post, remove.
    void aboutToChangeRows();
    void rowsChanged();
    void cursorMoved();

private:
    void checkOpen() const;
    void checkPending() const;
    const QVariant& currentCell(int column) const;
    const QVariant& storedCell(int row, int column) const;
    void setCurrentCell(int column, QVariant value);
    void endPending();
    void setCursor(int row, bool bof, bool eof);
    template <typename Change> void changeRows(Change change);

    NoteRows m_rows;
    bool m_open = false;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Browse;
    QList<QVariant> m_pending;
    // Where the cursor was before an append, for its cancel.
    int m_savedCur = -1;
    bool m_savedBof = true;
    bool m_savedEof = true;
    const NoteSqlite::SaveHook m_saveSteps;
    int m_batches = 0;
};
