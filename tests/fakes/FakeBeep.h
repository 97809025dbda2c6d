// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Beep.h"

// Counts the beeps.
class FakeBeep : public Beep {
public:
    void messageBeep() override { ++beeps; }
    int beeps = 0;
};
