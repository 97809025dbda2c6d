// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's own alarm sound, for an alarm whose music cannot play at all:
// sounds again and again from start() until stop().
class AlarmTone {
public:
    virtual ~AlarmTone() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isSounding() const = 0;
};
