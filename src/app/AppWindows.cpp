// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"

#include "app/ui/Unit1.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"

AppWindows::AppWindows(const Platform& platform, Others others)
    : m_platform(platform), m_form1(std::make_unique<TForm1>(platform, m_reminders)) {
    if (others == Others::Now)
        createOthers();
}

void AppWindows::createOthers() {
    if (m_mlistForm)
        return;
    // Each dialog sits over the window that opens it.
    m_mlistForm = std::make_unique<TMListForm>(m_platform, m_form1.get());
    m_noteForm = std::make_unique<TNoteForm>(m_platform, m_reminders, m_form1.get());
    m_pageForm = std::make_unique<TPageForm>(m_platform, *m_noteForm, m_noteForm.get());
    m_noteShForm = std::make_unique<TNoteShForm>();
    m_noteForm->setPageForm(m_pageForm.get());
    m_form1->setNoteWindows(m_noteForm.get(), m_noteShForm.get());
    QObject::connect(m_form1.get(), &TForm1::playlistEditRequested, m_mlistForm.get(),
                     &TMListForm::edit);
}

TLoadDirForm& AppWindows::loadDirForm() {
    return m_mlistForm->loadDirForm();
}

AppWindows::~AppWindows() = default;
