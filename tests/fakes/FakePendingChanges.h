// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PendingChanges.h"

#include <functional>

// Counts the saves asked of it; `onSave` runs at each, to see what had
// happened by then.
class FakePendingChanges : public PendingChanges {
public:
    QString savePending() override {
        ++saves;
        if (onSave)
            onSave();
        return {};
    }
    int saves = 0;
    std::function<void()> onSave;
};
