// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/KeyGuard.h"

#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <chrono>

namespace {
// A steady clock, so changes to the wall clock neither shorten nor lengthen the settling time.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// Parented to the window, so it is deleted with it. A window already active when the guard is made
// starts its settling time at once.
KeyGuard::KeyGuard(QWidget* window, SteadyClock clock)
    : QObject(window), m_window(window), m_clock(clock ? std::move(clock) : SteadyClock(steadyMs)) {
    watch(window);
    if (window->isActiveWindow())
        m_activeSince = m_clock();
}

bool KeyGuard::chosen() const {
    // Keys pass once a mouse press or double click has been seen on a watched widget, or once the
    // window has stayed active for kSettleMs since it was activated.
    return m_clicked || (m_activeSince && m_clock() - *m_activeSince >= kSettleMs);
}

// The filter goes on the widget and every widget below it; widgets added later arrive through
// ChildAdded.
void KeyGuard::watch(QObject* object) {
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_clicked = true;
        break;
    case QEvent::WindowActivate:
        // A repeated activation with no deactivation between keeps the earlier start time.
        if (watched == m_window && !m_activeSince)
            m_activeSince = m_clock();
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_window)
            m_activeSince.reset();
        break;
    case QEvent::Hide:
        // Shown again, the window is chosen again.
        if (watched == m_window) {
            m_clicked = false;
            m_activeSince.reset();
        }
        break;
    case QEvent::ShortcutOverride:
        // Taken as the window's own key, so that no shortcut or mnemonic
        // fires; then dropped below as a key press.
        if (!chosen()) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Until the window is chosen, key presses and releases are swallowed for it and every
        // watched child.
        if (!chosen())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
