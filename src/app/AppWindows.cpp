#include "app/AppWindows.h"

#include "app/ui/Unit1.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"

AppWindows::AppWindows(const Platform& platform)
    : m_form1(std::make_unique<TForm1>(platform, m_reminders)),
      // Each dialog sits over the window that opens it.
      m_noteForm(std::make_unique<TNoteForm>(platform, m_reminders, m_form1.get())),
      m_pageForm(std::make_unique<TPageForm>(platform, *m_noteForm, m_noteForm.get())),
      m_noteShForm(std::make_unique<TNoteShForm>()) {
    m_noteForm->setPageForm(m_pageForm.get());
    m_form1->setNoteWindows(m_noteForm.get(), m_noteShForm.get());
}

AppWindows::~AppWindows() = default;
