// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AlarmTone.h"
#include "platform/linux/CanberraLibrary.h"

#include <QObject>
#include <QTimer>
#include <chrono>

class Beep;
struct ca_context;

// The sound theme's "alarm-clock-elapsed" through libcanberra, played again
// each time it ends (looked at once per `every` while it sounds); a theme
// without it gives its "bell" instead. Where libcanberra cannot play at all
// (no library, no sound server) the fallback beeps once per `every`.
class CanberraAlarmTone : public QObject, public AlarmTone {
    Q_OBJECT
public:
    explicit CanberraAlarmTone(Beep& fallback,
                               std::chrono::milliseconds every = std::chrono::seconds(1),
                               QObject* parent = nullptr);
    ~CanberraAlarmTone() override;

    void start() override;
    void stop() override;
    bool isSounding() const override { return m_sounding; }
    // The event id sounding now: "alarm-clock-elapsed", "bell", or empty
    // while the fallback beeps.
    const char* soundingEvent() const { return m_event; }

private:
    bool open();
    void close();
    // Plays the next sound; false when libcanberra cannot.
    bool playOnce();
    void next();

    Beep& m_fallback;
    CanberraLibrary m_ca;
    ca_context* m_context = nullptr;
    bool m_sounding = false;
    const char* m_event = "alarm-clock-elapsed";
    // Ticks while it sounds: the next sound, or the fallback's next beep.
    QTimer m_tick;
};
