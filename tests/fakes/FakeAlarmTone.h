// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AlarmTone.h"

// Counts the starts; sounds from start() until stop().
class FakeAlarmTone : public AlarmTone {
public:
    void start() override {
        if (!sounding)
            ++starts;
        sounding = true;
    }
    void stop() override { sounding = false; }
    bool isSounding() const override { return sounding; }
    bool sounding = false;
    int starts = 0;
};
