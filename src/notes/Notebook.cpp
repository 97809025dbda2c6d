// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/Notebook.h"

#include "core/AppError.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "core/Trimming.h"
#include "notes/NoteText.h"

#include <QFileInfo>
#include <QScopeGuard>

Notebook::Notebook(QString path, NoteSqlite::SaveHook saveSteps, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_store(std::move(saveSteps)) {}

bool Notebook::open() {
    // From now on a notebook that cannot be read is one without notes.
    m_opened = true;
    m_unsaved = false;
    if (!QFileInfo::exists(m_path)) {
        // An empty notebook the user can fill; its first save creates the file.
        m_store.openEmpty(NoteStore::noteColumns());
        return false;
    }
    m_store.load(m_path);
    return true;
}

void Notebook::reload() {
    if (QFileInfo::exists(m_path))
        m_store.load(m_path);
    else
        m_store.openEmpty(NoteStore::noteColumns());
    m_unsaved = false;
}

void Notebook::fillReminders() {
    m_reminders.fill(m_store);
}

Notebook::Entry Notebook::beginNew(QDate date) {
    m_editMode = false;
    Entry entry;
    entry.date = date;
    return entry;
}

std::optional<Notebook::Entry> Notebook::beginEdit() {
    if (isEmpty())
        return std::nullopt;
    m_editMode = true;
    m_store.edit();
    m_dates.set(u'/');
    const DateTimeValue due = m_store.dateTime(Names::noteDueColumn);
    const QTime time = due.time();
    Entry entry;
    entry.date = due.date();
    entry.hour = time.hour();
    entry.minute = time.minute();
    entry.second = time.second();
    entry.title = m_store.text(Names::noteTitleColumn);
    entry.content = m_store.text(Names::noteContentColumn);
    return entry;
}

std::optional<QString> Notebook::saveEntry(const Entry& entry, DateTimeValue now) {
    m_dates.set(u'/');
    const DateTimeValue due =
        DateTimeValue::encode(entry.date, entry.hour, entry.minute, entry.second, 0);
    // Due at this very moment is not yet past.
    if (now > due)
        return Texts::dueInPast();
    // Half a character, read from an older notebook, goes as U+FFFD.
    const QString title = NoteText::wholeCharacters(entry.title);
    const QString content = NoteText::wholeCharacters(entry.content);
    if (isBlank(title) || isBlank(content))
        return Texts::blankTitleOrContent();
    const bool adding = !m_editMode;
    if (adding)
        m_store.append();
    // A new note that cannot be written whole is not left half-made.
    auto dropNew = qScopeGuard([this, adding] {
        if (adding)
            m_store.cancel();
    });
    m_store.setDateTime(Names::noteDueColumn, due);
    m_store.setText(Names::noteTitleColumn, title);
    m_store.setText(Names::noteContentColumn, content);
    m_store.post();
    dropNew.dismiss();
    m_unsaved = true;
    return std::nullopt;
}

void Notebook::endEntry() {
    // After a save nothing is pending and the cancel changes nothing.
    if (m_editMode)
        m_store.cancel();
}

void Notebook::removeCurrent() {
    // The selected note goes, wherever the cursor came from; an empty
    // notebook has none.
    if (isEmpty())
        return;
    m_store.remove();
    m_unsaved = true;
}

void Notebook::clear() {
    if (isEmpty())
        return;
    const NoteStore::Batch oneRedraw(m_store);
    m_store.first();
    while (!m_store.eof())
        m_store.remove();
    m_unsaved = true;
}

void Notebook::save() {
    m_store.save(m_path);
    m_unsaved = false;
    try {
        m_store.load(m_path);
    } catch (const AppError&) {
        // The notes stay in memory as they were saved, and the lists show
        // them.
        fillReminders();
        throw;
    }
    fillReminders();
}

void Notebook::leave() {
    m_unsaved = false;
}

QString Notebook::savePending() {
    if (!m_unsaved)
        return {};
    // The save posts an edit in progress; it goes on being edited.
    const bool editing = m_store.state() == NoteStore::State::Edit;
    const auto goOnEditing = qScopeGuard([this, editing] {
        if (editing && m_store.isOpen() && m_store.state() == NoteStore::State::Browse)
            m_store.edit();
    });
    m_store.save(m_path);
    m_unsaved = false;
    return Texts::savedNotes().arg(m_path);
}

ReminderLists::Check Notebook::checkReminders(bool armed, DateTimeValue now) {
    m_dates.set(u'/');
    // The notebook is read just after the main window is made: until then
    // there is nothing to remind of, and nothing to say about it.
    if (!m_opened)
        return {};
    return m_reminders.check(armed, isEmpty(), now);
}
