#pragma once

#include "platform/Platform.h"

#include <memory>

class TForm1;

// The program's windows, each created once, in this order, for the whole run.
// The order matters: later windows reach the main window's lists in their
// creation handlers.
class AppWindows {
public:
    explicit AppWindows(const Platform& platform);
    ~AppWindows();

    TForm1& form1() { return *m_form1; }

private:
    std::unique_ptr<TForm1> m_form1;
};
