// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/PendingChanges.h"
#include "notes/NoteSqlite.h"
#include "notes/NoteStore.h"
#include "notes/Reminders.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

// The notebook: every note in the note store, note.dat behind it, the rules
// for entering a note, the reminder lists and the reminder check. The
// notebook window, the entry dialog, the reminder window and the main
// window's reminder tick are views over it.
//
// It owns the date separator of the dates the notebook's grid shows: its own
// steps that the program's rules name (the reminder check, the start of an
// edit, an entry's save) set "/", and the schedule's tick, which takes the
// separator as a parameter, sets "-"; whichever ran last decides.
class Notebook : public QObject, public PendingChanges {
    Q_OBJECT
public:
    // `path` is note.dat; `saveSteps` is told of each step of a save.
    explicit Notebook(QString path, NoteSqlite::SaveHook saveSteps = {}, QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    NoteStore& store() { return m_store; }
    const NoteStore& store() const { return m_store; }
    ReminderLists& reminders() { return m_reminders; }
    DateSeparator& dateSeparator() { return m_dates; }

    // Reads note.dat when the program starts. A missing file gives an empty
    // notebook, which its first save creates: false then. Fails with AppError
    // when the file cannot be read, the notebook closed.
    bool open();
    // Whether open() has run: until then there is nothing to remind of.
    bool isOpened() const { return m_opened; }
    // Reads note.dat again, dropping what was not saved; a missing file gives
    // an empty notebook.
    void reload();
    // Refills the reminder lists from the notes.
    void fillReminders();
    // No notes, or no notebook at all (both cursor flags set).
    bool isEmpty() const { return m_store.bof() && m_store.eof(); }

    // One note as the entry dialog shows it.
    struct Entry {
        QDate date;
        int hour = 23;
        int minute = 55;
        int second = 55;
        QString title;
        QString content;
    };
    // Whether the entry dialog changes the current note (true) or adds a
    // new one (false).
    bool NoteEditMode() const { return m_editMode; }
    // A new note: due on `date` at 23:55:55, no title, no content.
    Entry beginNew(QDate date);
    // The current note, made pending for change; nullopt when there are no
    // notes. Sets the date separator to "/".
    std::optional<Entry> beginEdit();
    // The entry's save at `now`: refused, with the notice that says why, when
    // the due time is before `now`, or when the title or the content is
    // blank; otherwise the note is added at the end, or the current one
    // changed, and posted. Half characters go as U+FFFD. Sets the date
    // separator to "/".
    std::optional<QString> saveEntry(const Entry& entry, DateTimeValue now);
    // The entry dialog closed: an edit not saved is dropped.
    void endEntry();

    // Removes the current note; nothing when there are none.
    void removeCurrent();
    // Removes every note.
    void clear();
    // Saves to note.dat, reads it back and refills the reminder lists. When
    // the file does not read back, the notes stay in memory as saved, the
    // lists show them, and the failure is thrown.
    void save();
    // The notebook window closed without a save: what it changed is no
    // longer pending (the next opening reads the file again).
    void leave();
    // Changed since it was read or saved, and not left.
    bool hasUnsavedChanges() const { return m_unsaved; }
    // Saves the pending changes to note.dat as save() does, without reading
    // them back; an edit in progress in the entry dialog stays in progress.
    QString savePending() override;

    // The reminder check at `now`: with the reminders `armed`, which note is
    // due, or that there are no notes. Nothing until the notebook is opened.
    // Sets the date separator to "/".
    ReminderLists::Check checkReminders(bool armed, DateTimeValue now);

private:
    const QString m_path;
    NoteStore m_store;
    ReminderLists m_reminders;
    DateSeparator m_dates;
    bool m_opened = false;
    bool m_editMode = false;
    bool m_unsaved = false;
};
