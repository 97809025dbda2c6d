// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Beep.h"

// The window system's bell.
class QtBeep : public Beep {
public:
    void messageBeep() override;
};
