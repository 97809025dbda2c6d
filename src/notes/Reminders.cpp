// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/Reminders.h"

#include "core/DateText.h"
#include "core/Names.h"
#include "notes/NoteStore.h"

void ReminderLists::clear() {
    NoteDueList.clear();
    NoteTitleList.clear();
    NoteContentList.clear();
    NoteDueValues.clear();
}

void ReminderLists::fill(NoteStore& store) {
    store.first();
    // An empty notebook empties the lists too, so a deleted note is never
    // reminded.
    clear();
    if (store.bof() && store.eof())
        return;
    const int due = store.columnIndex(Names::noteDueColumn);
    const int title = store.columnIndex(Names::noteTitleColumn);
    const int content = store.columnIndex(Names::noteContentColumn);
    const int count = store.recordCount();
    NoteDueList.reserve(count);
    NoteTitleList.reserve(count);
    NoteContentList.reserve(count);
    NoteDueValues.reserve(count);
    DateTimeValue::Encoder encoder;
    for (int r = 0; r < count; ++r) {
        // Written with "/" whatever separator is in force, so that the
        // reminder check, which reads with "/", always reads it back; read
        // back once here rather than at every tick.
        const QString dueText = DateText::format(store.dateTimeAt(r, due), u'/');
        NoteDueValues.append(DateText::parse(dueText, u'/', encoder));
        NoteDueList.append(dueText);
        NoteTitleList.append(store.textAt(r, title));
        NoteContentList.append(store.textAt(r, content));
    }
}

ReminderLists::Check ReminderLists::check(bool armed, bool storeEmpty, DateTimeValue now) const {
    if (!armed)
        return {};
    if (storeEmpty)
        return {Check::Outcome::NoNotes, -1};
    // Every due note would be written into the window in turn, so the window
    // ends showing the last of them in store order. A due text that does not
    // read back is passed over.
    const qsizetype n = qMin(NoteDueList.size(), NoteDueValues.size());
    for (qsizetype i = n - 1; i >= 0; --i) {
        const std::optional<DateTimeValue>& due = NoteDueValues[i];
        if (due && now >= *due)
            return {Check::Outcome::Show, i};
    }
    return {};
}
