// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Screen.h"

// The primary screen as Qt sees it. Under X11 its available geometry follows
// the window manager's work area, which is what panels reserve.
class QtScreen : public Screen {
public:
    std::optional<Areas> primary() const override;
};
