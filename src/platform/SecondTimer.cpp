// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SecondTimer.h"

#include "platform/Clock.h"

namespace {
// Land this long after the second turns, so the tick never reads the clock a
// hair before it.
constexpr int kLandAfterMs = 2;
} // namespace

SecondTimer::SecondTimer(const Clock& clock, FirstTick first, const QString& name, QObject* parent)
    : QObject(parent), m_clock(clock), m_first(first) {
    setObjectName(name);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SecondTimer::fire);
}

void SecondTimer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        arm(true);
    else
        m_timer.stop();
    Q_EMIT enabledChanged(enabled);
}

int SecondTimer::nextInterval(bool first) const {
    if (first && m_first == FirstTick::AfterOneSecond)
        return 1000;
    const int msec = m_clock.now().time().msec();
    return 1000 - msec + kLandAfterMs;
}

void SecondTimer::arm(bool first) {
    m_timer.start(nextInterval(first));
}

void SecondTimer::fire() {
    // Re-arm before the handler runs: a handler that waits in a message box
    // must not hold up the following ticks.
    arm(false);
    Q_EMIT timeout();
}
