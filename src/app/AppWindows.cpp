#include "app/AppWindows.h"

#include "app/Unit1.h"
#include "notes/NoteShow.h"
#include "notes/NoteUnit.h"
#include "notes/PapeUnit.h"

AppWindows::AppWindows(const Platform& platform)
    : m_form1(std::make_unique<TForm1>(platform)),
      m_noteForm(std::make_unique<TNoteForm>(platform, *m_form1)),
      m_pageForm(std::make_unique<TPageForm>(platform, *m_noteForm)),
      m_noteShForm(std::make_unique<TNoteShForm>()) {
    m_noteForm->setPageForm(m_pageForm.get());
    m_form1->setNoteWindows(m_noteForm.get(), m_noteShForm.get());
}

AppWindows::~AppWindows() = default;
