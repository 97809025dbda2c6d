// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"

// A clock that stands still until the test moves it, or, told to, moves on
// by itself at every read, as a real clock crosses a second between two.
class FakeClock : public Clock {
public:
    QDateTime now() const override {
        const QDateTime read = m_now;
        m_now = m_now.addMSecs(m_stepMs);
        return read;
    }
    void set(const QDateTime& t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    // Every read from now on finds the clock `ms` further on; 0 stops it.
    void advanceOnEveryRead(qint64 ms) { m_stepMs = ms; }

private:
    mutable QDateTime m_now{QDate(2026, 12, 12), QTime(12, 0, 0)};
    qint64 m_stepMs = 0;
};
