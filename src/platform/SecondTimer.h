// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class Clock;

// A one-second timer whose ticks land just after whole wall-clock seconds, so
// that an action due at a given second happens a few milliseconds after it
// rather than up to a second late. Only the first tick may come off the
// whole second.
class SecondTimer : public QObject {
    Q_OBJECT
public:
    enum class FirstTick {
        NextSecond,    // at the next whole second
        AfterOneSecond // one second after the timer is enabled
    };
    SecondTimer(const Clock& clock, FirstTick first, const QString& name, QObject* parent);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Milliseconds until the next tick as the timer would arm it now.
    int nextInterval(bool first) const;

Q_SIGNALS:
    void timeout();
    // The timer was switched on or off.
    void enabledChanged(bool enabled);

private:
    void arm(bool first);
    void fire();

    const Clock& m_clock;
    const FirstTick m_first;
    QTimer m_timer;
    bool m_enabled = false;
};
