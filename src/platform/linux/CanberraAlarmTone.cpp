// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CanberraAlarmTone.h"

#include "platform/Beep.h"

#include <canberra.h>

namespace {
constexpr quint32 kSoundId = 1;
} // namespace

CanberraAlarmTone::CanberraAlarmTone(Beep& fallback, std::chrono::milliseconds every,
                                     QObject* parent)
    : QObject(parent), m_fallback(fallback) {
    m_tick.setInterval(every);
    connect(&m_tick, &QTimer::timeout, this, &CanberraAlarmTone::next);
}

CanberraAlarmTone::~CanberraAlarmTone() {
    stop();
}

bool CanberraAlarmTone::open() {
    if (m_context)
        return true;
    if (!m_ca.load())
        return false;
    if (m_ca.create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return false;
    }
    m_ca.changeProps(m_context, CA_PROP_APPLICATION_NAME, "timed-shutdown", nullptr);
    return true;
}

void CanberraAlarmTone::close() {
    if (m_context)
        m_ca.destroy(m_context);
    m_context = nullptr;
}

void CanberraAlarmTone::start() {
    if (m_sounding)
        return;
    m_sounding = true;
    m_event = "alarm-clock-elapsed";
    if (!playOnce()) {
        m_event = "";
        close();
        m_fallback.messageBeep();
    }
    m_tick.start();
}

void CanberraAlarmTone::stop() {
    m_sounding = false;
    m_tick.stop();
    // Destroying the context cuts the sound short and lets the sound server
    // go: an alarm that is over holds nothing.
    if (m_context)
        m_ca.cancel(m_context, kSoundId);
    close();
}

void CanberraAlarmTone::next() {
    if (!m_sounding)
        return;
    if (*m_event == 0) {
        m_fallback.messageBeep();
        return;
    }
    int playing = 0;
    if (m_context && m_ca.playing(m_context, kSoundId, &playing) == CA_SUCCESS && playing)
        return;
    if (!playOnce()) {
        // The sound server went away: the bell goes on meanwhile, and the
        // sound is tried again at the next start.
        m_event = "";
        close();
        m_fallback.messageBeep();
    }
}

bool CanberraAlarmTone::playOnce() {
    if (!open())
        return false;
    int r = m_ca.play(m_context, kSoundId, CA_PROP_EVENT_ID, m_event, nullptr);
    // A theme without the alarm sound still has its bell.
    if (r == CA_ERROR_NOTFOUND && qstrcmp(m_event, "bell") != 0) {
        m_event = "bell";
        r = m_ca.play(m_context, kSoundId, CA_PROP_EVENT_ID, m_event, nullptr);
    }
    return r == CA_SUCCESS;
}
