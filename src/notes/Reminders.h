// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTimeValue.h"

#include <QList>
#include <QStringList>
#include <optional>

class NoteStore;

// The reminder lists: each note's due text, title and content, in store
// order, entry i of each belonging to the same note. The notebook fills them
// from the store; the reminder tick reads them. One object, owned by the
// program and handed to both windows.
class ReminderLists {
public:
    QStringList NoteDueList;
    QStringList NoteTitleList;
    QStringList NoteContentList;
    // NoteDueList read back, entry for entry; nullopt where a due text does
    // not read back.
    QList<std::optional<DateTimeValue>> NoteDueValues;

    void clear();
    // Refills the lists from every record of the store, leaving its cursor on
    // the first record. An empty store empties them.
    void fill(NoteStore& store);

    // What the reminder tick does at `now`.
    struct Check {
        enum class Outcome { Nothing, NoNotes, Show } outcome = Outcome::Nothing;
        qsizetype index = -1; // the note to show
    };
    // `armed`: reminders are ticked and armed; `storeEmpty`: the notebook has
    // no notes. Of several due notes the last in store order is shown; its
    // title and content are read by index, so lists that fell out of step
    // fail with the string list's error rather than show the wrong note.
    Check check(bool armed, bool storeEmpty, DateTimeValue now) const;
};
