// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"

#include "app/ui/Unit1.h"
#include "core/Texts.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"

AppWindows::AppWindows(const Platform& platform, Others others)
    : m_platform(platform), m_notebook(platform.appDir.file(Texts::NoteFileName)),
      m_unsaved(platform.clock, platform.dialogs, platform.appDir.file(Texts::UnsavedLogName)),
      m_form1(std::make_unique<TForm1>(platform, m_notebook, static_cast<NoteWindows&>(*this),
                                       m_unsaved)) {
    m_unsaved.add(m_notebook);
    if (others == Others::Now)
        createOthers();
}

void AppWindows::createOthers() {
    if (m_mlistForm)
        return;
    // Each dialog sits over the window that opens it.
    m_mlistForm = std::make_unique<TMListForm>(m_platform, m_form1.get());
    m_noteForm = std::make_unique<TNoteForm>(m_platform, m_notebook,
                                             static_cast<NoteWindows&>(*this), m_form1.get());
    m_pageForm = std::make_unique<TPageForm>(m_platform, m_notebook, m_noteForm.get());
    m_noteShForm = std::make_unique<TNoteShForm>();
    QObject::connect(m_form1.get(), &TForm1::playlistEditRequested, m_mlistForm.get(),
                     &TMListForm::edit);
    m_unsaved.add(*m_mlistForm);
    m_unsaved.tellWhatWasSaved();
}

TLoadDirForm& AppWindows::loadDirForm() {
    return m_mlistForm->loadDirForm();
}

AppWindows::~AppWindows() = default;

void AppWindows::showNotebook() {
    if (m_noteForm)
        m_noteForm->showModal();
}

void AppWindows::editNew(QDate date) {
    if (m_pageForm)
        m_pageForm->editNew(date);
}

void AppWindows::editCurrent() {
    if (m_pageForm)
        m_pageForm->editCurrent();
}

void AppWindows::showReminder(const QString& due, const QString& title, const QString& content) {
    if (m_noteShForm)
        m_noteShForm->showNote(due, title, content);
}
