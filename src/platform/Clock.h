// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// The only reader of wall time. Everything that needs "now" asks a Clock, so
// tests can set the time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
