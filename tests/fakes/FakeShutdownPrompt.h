// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ShutdownPrompt.h"

// Shows nothing: each show() adds one to `shows` and keeps the default choice and both callbacks,
// so a test can check them or call them afterwards.
class FakeShutdownPrompt : public ShutdownPrompt {
public:
    void show(int defaultChoice, const std::function<bool()>& mayEndSession,
              const std::function<void()>& refused = {}) override {
        ++shows;
        lastDefault = defaultChoice;
        lastMayEndSession = mayEndSession;
        lastRefused = refused;
    }
    int shows = 0;
    int lastDefault = -1;
    std::function<bool()> lastMayEndSession;
    std::function<void()> lastRefused;
};
