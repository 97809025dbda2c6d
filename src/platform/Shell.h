// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Hands an address or a file to the desktop, which opens it with the
// user's chosen program.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
};
