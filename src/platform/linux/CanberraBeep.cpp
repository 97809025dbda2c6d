// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CanberraBeep.h"

#include <canberra.h>

// The release timer is single-shot and restarted by each beep that plays, so the context is
// destroyed `keepOpen` after the last beep rather than the first.
CanberraBeep::CanberraBeep(Beep& fallback, std::chrono::milliseconds keepOpen, QObject* parent)
    : QObject(parent), m_fallback(fallback) {
    m_release.setSingleShot(true);
    m_release.setInterval(keepOpen);
    connect(&m_release, &QTimer::timeout, this, &CanberraBeep::close);
}

CanberraBeep::~CanberraBeep() {
    close();
}

// While a context is held this answers true at once; a failed create leaves m_context null, so the
// next beep tries again.
bool CanberraBeep::open() {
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

void CanberraBeep::close() {
    m_release.stop();
    if (m_context)
        m_ca.destroy(m_context);
    m_context = nullptr;
}

void CanberraBeep::messageBeep() {
    if (open() && m_ca.play(m_context, 0, CA_PROP_EVENT_ID, "bell", nullptr) == CA_SUCCESS) {
        m_release.start();
        return;
    }
    // Any failure drops the context, so the next beep opens it anew, and the fallback rings this
    // time.
    close();
    m_fallback.messageBeep();
}
