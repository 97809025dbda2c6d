// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "core/StringList.h"
#include "core/Texts.h"
#include "notes/NoteWindows.h"
#include "notes/Notebook.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>

// Arming follows the box, whether the user or code changed it.
void TForm1::NoteCbkClick() {
    NoteAlertArmed = NoteCbk->isChecked();
}

// Runs every second. The clock panel is updated before anything can return early. Reminders are
// checked only while the box is both ticked and armed. Any outcome other than Nothing disarms and
// unticks the box. NoNotes gives a notice; otherwise check.index picks the same entry from the
// three parallel lists.
void TForm1::Timer2Timer() {
    const QDateTime now = m_platform.clock.now();
    const ReminderLists::Check check = m_notebook.checkReminders(
        NoteCbk->isChecked() && NoteAlertArmed, DateTimeValue::fromQDateTime(now));
    StatusBar1->setPanelText(StatusPanel::Clock, now.time().toString(u"HH:mm:ss"));
    if (check.outcome == ReminderLists::Check::Outcome::Nothing)
        return;
    NoteAlertArmed = false;
    NoteCbk->setChecked(false);
    if (check.outcome == ReminderLists::Check::Outcome::NoNotes) {
        m_platform.dialogs.notice(Texts::noNotes());
        return;
    }
    const ReminderLists& lists = m_notebook.reminders();
    m_noteWindows.showReminder(stringAt(lists.NoteDueList, check.index),
                               stringAt(lists.NoteTitleList, check.index),
                               stringAt(lists.NoteContentList, check.index));
}

// The alert is disarmed first, even when the notebook turns out not to be opened.
void TForm1::ImgBtn4Click() {
    NoteCbk->setChecked(false);
    NoteAlertArmed = false;
    // The notebook is read just after this window is made.
    if (!m_notebook.isOpened())
        return;
    m_notebook.reload();
    m_noteWindows.showNotebook();
}
