#include "app/Unit1.h"

#include "app/DateText.h"
#include "app/StringList.h"
#include "app/Texts.h"
#include "notes/NoteShow.h"
#include "notes/NoteUnit.h"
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
    StatusBar1->setPanelText(1, now.time().toString(u"HH:mm:ss"));
    if (!NoteCbk->isChecked() || !NoteAlertArmed)
        return;
    if (!m_noteForm || (m_noteForm->NoteTable1.bof() && m_noteForm->NoteTable1.eof())) {
        NoteAlertArmed = false;
        NoteCbk->setChecked(false);
        m_platform.dialogs.notice(Texts::NoNotes);
        return;
    }
    // Every due note would be written into the window in turn, so the window
    // ends showing the last of them in store order: find that one. A due
    // text that does not read back is passed over.
    const DateTimeValue moment = DateTimeValue::fromQDateTime(now);
    const qsizetype n = qMin(NoteDueList.size(), NoteDueValues.size());
    qsizetype shown = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<DateTimeValue>& due = NoteDueValues[i];
        if (due && moment >= *due)
            shown = i;
    }
    if (shown < 0)
        return;
    NoteAlertArmed = false;
    NoteCbk->setChecked(false);
    m_noteShForm->showNote(stringAt(NoteDueList, shown), stringAt(NoteTitleList, shown),
                           stringAt(NoteContentList, shown));
}

void TForm1::ImgBtn4Click() {
    NoteCbk->setChecked(false);
    NoteAlertArmed = false;
    if (!m_noteForm)
        return;
    m_noteForm->reloadNotes();
    m_noteForm->showModal();
}
