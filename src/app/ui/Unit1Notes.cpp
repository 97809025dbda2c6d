// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "core/DateText.h"
#include "core/StringList.h"
#include "core/Texts.h"
#include "notes/Reminders.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>

void TForm1::setNoteWindows(TNoteForm* notebook, TNoteShForm* reminder) {
    m_noteForm = notebook;
    m_noteShForm = reminder;
}

void TForm1::NoteCbkClick() {
    NoteAlertArmed = NoteCbk->isChecked();
}

void TForm1::Timer2Timer() {
    DateText::setSeparator(u'/');
    const QDateTime now = m_platform.clock.now();
    StatusBar1->setPanelText(StatusPanel::Clock, now.time().toString(u"HH:mm:ss"));
    // The notebook comes just after this window: until then there is nothing
    // to remind of, and nothing to say about it.
    if (!m_noteForm)
        return;
    const bool storeEmpty = m_noteForm->NoteTable1.bof() && m_noteForm->NoteTable1.eof();
    const ReminderLists::Check check = m_reminders.check(
        NoteCbk->isChecked() && NoteAlertArmed, storeEmpty, DateTimeValue::fromQDateTime(now));
    if (check.outcome == ReminderLists::Check::Outcome::Nothing)
        return;
    NoteAlertArmed = false;
    NoteCbk->setChecked(false);
    if (check.outcome == ReminderLists::Check::Outcome::NoNotes) {
        m_platform.dialogs.notice(Texts::NoNotes);
        return;
    }
    m_noteShForm->showNote(stringAt(NoteDueList, check.index), stringAt(NoteTitleList, check.index),
                           stringAt(NoteContentList, check.index));
}

void TForm1::ImgBtn4Click() {
    NoteCbk->setChecked(false);
    NoteAlertArmed = false;
    if (!m_noteForm)
        return;
    m_noteForm->reloadNotes();
    m_noteForm->showModal();
}
