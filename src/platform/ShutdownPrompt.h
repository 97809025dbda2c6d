// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// The system's own shut-down dialog: what the user picks there is carried
// out by the system. `defaultChoice` is the choice it opens on, where it can:
// 0 power off, 1 reboot, 2 log out. mayEndSession is asked before this
// program itself acts on a choice; it returns false to refuse. When it agreed
// and the system then refused, `refused` is told.
class ShutdownPrompt {
public:
    virtual ~ShutdownPrompt() = default;
    virtual void show(int defaultChoice, const std::function<bool()>& mayEndSession,
                      const std::function<void()>& refused = {}) = 0;
};
