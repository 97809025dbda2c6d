// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Keeps the desktop from going idle (and so from the suspend that idling may
// bring) while held, so that an armed schedule is not slept through. It never
// blocks a suspend the user asks for (the lid, the menu, the power key).
class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;
    // Holds the lock; `reason` is what the desktop shows as its reason. A lock
    // already held is given up for the new one.
    virtual void hold(const QString& reason) = 0;
    // Lets the desktop go idle again, at once.
    virtual void release() = 0;
};
