// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

// The desktop's handlers for addresses and files.
class QtShell : public Shell {
public:
    void open(const QString& target) override;
};
