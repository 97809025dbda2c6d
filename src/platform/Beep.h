// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's default sound, played without waiting for it to end.
class Beep {
public:
    virtual ~Beep() = default;
    virtual void messageBeep() = 0;
};
