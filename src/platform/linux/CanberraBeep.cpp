// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CanberraBeep.h"

#include <canberra.h>

CanberraBeep::CanberraBeep(Beep& fallback, std::chrono::milliseconds keepOpen, QObject* parent)
    : QObject(parent), m_fallback(fallback), m_library(QStringLiteral("canberra"), 0) {
    m_release.setSingleShot(true);
    m_release.setInterval(keepOpen);
    connect(&m_release, &QTimer::timeout, this, &CanberraBeep::close);
}

CanberraBeep::~CanberraBeep() {
    close();
}

bool CanberraBeep::open() {
    if (m_context)
        return true;
    if (!m_resolved) {
        m_resolved = true;
        if (!m_library.load())
            return false;
        m_create = reinterpret_cast<decltype(m_create)>(m_library.resolve("ca_context_create"));
        m_changeProps =
            reinterpret_cast<decltype(m_changeProps)>(m_library.resolve("ca_context_change_props"));
        m_play = reinterpret_cast<decltype(m_play)>(m_library.resolve("ca_context_play"));
        m_destroy = reinterpret_cast<decltype(m_destroy)>(m_library.resolve("ca_context_destroy"));
    }
    if (!m_create || !m_changeProps || !m_play || !m_destroy)
        return false;
    if (m_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return false;
    }
    m_changeProps(m_context, CA_PROP_APPLICATION_NAME, "timed-shutdown", nullptr);
    return true;
}

void CanberraBeep::close() {
    m_release.stop();
    if (m_context)
        m_destroy(m_context);
    m_context = nullptr;
}

void CanberraBeep::messageBeep() {
    if (open() && m_play(m_context, 0, CA_PROP_EVENT_ID, "bell", nullptr) == CA_SUCCESS) {
        m_release.start();
        return;
    }
    close();
    m_fallback.messageBeep();
}
