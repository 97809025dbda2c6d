#pragma once

#include "platform/Platform.h"

#include <memory>

class TForm1;
class TNoteForm;
class TNoteShForm;
class TPageForm;

// The program's windows, each created once, in this order, for the whole run.
// The order matters: later windows reach the main window's lists in their
// creation handlers.
class AppWindows {
public:
    explicit AppWindows(const Platform& platform);
    ~AppWindows();

    TForm1& form1() { return *m_form1; }
    TNoteForm& noteForm() { return *m_noteForm; }
    TPageForm& pageForm() { return *m_pageForm; }
    TNoteShForm& noteShForm() { return *m_noteShForm; }

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TNoteForm> m_noteForm;
    std::unique_ptr<TPageForm> m_pageForm;
    std::unique_ptr<TNoteShForm> m_noteShForm;
};
