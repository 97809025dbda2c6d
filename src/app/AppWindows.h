// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/Reminders.h"
#include "platform/Platform.h"

#include <memory>

class TForm1;
class TLoadDirForm;
class TMListForm;
class TNoteForm;
class TNoteShForm;
class TPageForm;

// The program's windows, each created once, in this order, for the whole run,
// and the state they share. The order matters: the notebook fills the
// reminder lists in its creation handler.
class AppWindows {
public:
    // `Later`: only the main window now, the others at createOthers(); the
    // program shows its main window first, so the windows it does not show
    // cost nothing before the main window is on screen.
    enum class Others { Now, Later };
    explicit AppWindows(const Platform& platform, Others others = Others::Now);
    ~AppWindows();

    void createOthers();

    TForm1& form1() { return *m_form1; }
    TMListForm& mlistForm() { return *m_mlistForm; }
    TNoteForm& noteForm() { return *m_noteForm; }
    TPageForm& pageForm() { return *m_pageForm; }
    TLoadDirForm& loadDirForm();
    TNoteShForm& noteShForm() { return *m_noteShForm; }

private:
    const Platform m_platform;
    ReminderLists m_reminders;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TMListForm> m_mlistForm;
    std::unique_ptr<TNoteForm> m_noteForm;
    std::unique_ptr<TPageForm> m_pageForm;
    std::unique_ptr<TNoteShForm> m_noteShForm;
};
