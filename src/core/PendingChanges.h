// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Changes the user made and has not saved yet, which the program saves on the
// user's behalf before it switches the machine off or ends the session
// itself: a power-off would lose them without a word.
class PendingChanges {
public:
    virtual ~PendingChanges() = default;
    // Saves what is pending, as the user's own save would, and returns a line
    // naming what was saved; an empty string when nothing was pending. Fails
    // with AppError when the save fails.
    virtual QString savePending() = 0;
};
