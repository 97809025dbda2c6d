// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"

#include "app/ui/CountdownUnit.h"
#include "app/ui/Unit1.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"

// m_form1 is given references to m_notebook and m_unsaved and this window set, so those are built
// first. m_form1 is then seen as NoteWindows.
AppWindows::AppWindows(const Platform& platform, Others others)
    : m_platform(platform), m_notebook(platform.appDir.file(Names::noteFile)),
      m_unsaved(platform.clock, platform.dialogs, platform.appDir.file(Names::unsavedLogFile)),
      m_form1(std::make_unique<TForm1>(platform, m_notebook, static_cast<NoteWindows&>(*this),
                                       m_unsaved)) {
    // The notebook is registered for unsaved tracking at once. The playlist editor is registered
    // only when mlistForm first creates it.
    m_unsaved.add(m_notebook);
    // The schedule keeps this as its countdown view until the destructor clears it.
    m_form1->schedule().setCountdownView(this);
    // With any other value, the caller must call createOthers later. Until then, the notebook and
    // reminder calls below do nothing.
    if (others == Others::Now)
        createOthers();
}

void AppWindows::createOthers() {
    // A second call returns here, so the notebook is opened only once and the playlist signal is
    // connected only once.
    if (m_started)
        return;
    m_started = true;
    // A failure here is reported and start-up goes on.
    ErrorReport::run(m_platform.dialogs, [this] {
        // A note file that does not open only brings a notice with its path, and the reminders are
        // still filled.
        if (!m_notebook.open())
            m_platform.dialogs.notice(Texts::noteFileMissing().arg(m_notebook.path()));
        m_notebook.fillReminders();
    });
    // With m_form1 as the context, the connection ends with it, and the editor is created on the
    // first request.
    QObject::connect(m_form1.get(), &TForm1::playlistEditRequested, m_form1.get(),
                     [this](const QStringList& entries) { mlistForm().edit(entries); });
    m_unsaved.tellWhatWasSaved();
}

// Created on first use. Unlike the notebook windows, it does not wait for createOthers.
TCountdownForm& AppWindows::countdownForm() {
    if (!m_countdownForm)
        m_countdownForm = std::make_unique<TCountdownForm>(m_form1->schedule(), m_platform.dialogs);
    return *m_countdownForm;
}

// Each dialog sits over the window that opens it.
TMListForm& AppWindows::mlistForm() {
    if (!m_mlistForm) {
        m_mlistForm = std::make_unique<TMListForm>(m_platform, m_form1.get());
        m_unsaved.add(*m_mlistForm);
    }
    return *m_mlistForm;
}

TNoteForm& AppWindows::noteForm() {
    if (!m_noteForm)
        m_noteForm = std::make_unique<TNoteForm>(m_platform, m_notebook,
                                                 static_cast<NoteWindows&>(*this), m_form1.get());
    return *m_noteForm;
}

TPageForm& AppWindows::pageForm() {
    if (!m_pageForm)
        m_pageForm = std::make_unique<TPageForm>(m_platform, m_notebook, &noteForm());
    return *m_pageForm;
}

TNoteShForm& AppWindows::noteShForm() {
    if (!m_noteShForm)
        m_noteShForm = std::make_unique<TNoteShForm>();
    return *m_noteShForm;
}

TLoadDirForm& AppWindows::loadDirForm() {
    // Owned by the playlist editor, so the first call also creates the editor and registers it for
    // unsaved tracking.
    return mlistForm().loadDirForm();
}

AppWindows::~AppWindows() {
    // Cleared so that the schedule does not keep a pointer to windows that are gone.
    m_form1->schedule().setCountdownView(nullptr);
}

void AppWindows::showNotebook() {
    if (m_started)
        noteForm().showModal();
}

void AppWindows::editNew(QDate date) {
    if (m_started)
        pageForm().editNew(date);
}

void AppWindows::editCurrent() {
    if (m_started)
        pageForm().editCurrent();
}

void AppWindows::showReminder(const QString& due, const QString& title, const QString& content) {
    if (m_started)
        noteShForm().showNote(due, title, content);
}

void AppWindows::showFace(const CountdownFace& face) {
    countdownForm().showFace(face);
}

void AppWindows::closeFace() {
    // If the countdown window was never created, there is no face to close, and none is created.
    if (m_countdownForm)
        m_countdownForm->closeFace();
}
