// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>

// A window walked with the Tab key as a user would: the stops in order, and
// those that look the same with the focus as without.
struct TabWalk {
    QStringList stops;
    QStringList unmarked;
};

// Whether `control`, which has the focus, looks different without it: after
// `leave` has moved the focus on, or, where it has nowhere to go, once the
// control has lost it.
template <typename Leave> bool marked(QWidget* control, Leave leave) {
    const QImage focused = control->grab().toImage();
    leave();
    const bool stayed = QApplication::focusWidget() == control;
    if (stayed)
        control->clearFocus();
    const bool differs = control->grab().toImage() != focused;
    if (stayed)
        control->setFocus(Qt::TabFocusReason);
    return differs;
}

// Presses Tab in the active window from the control that has the focus until
// the focus comes back to it, at most `limit` times. `name` names a stop. The
// keyboard has moved the focus once before, as it has for a user who presses
// Tab.
inline TabWalk walkTabs(int limit = 40,
                        const std::function<QString(QWidget*)>& name = &QObject::objectName) {
    TabWalk walk;
    QWidget* const first = QApplication::focusWidget();
    if (!first)
        return walk;
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QWidget* at = QApplication::focusWidget();
    for (int i = 0; i < limit && at; ++i) {
        walk.stops << name(at);
        if (!marked(at, [at] { QTest::keyClick(at, Qt::Key_Tab); }))
            walk.unmarked << walk.stops.last();
        at = QApplication::focusWidget();
        if (at == first)
            break;
    }
    return walk;
}

// Shows `window` (if it is not shown) and makes it the active window. Asked
// of the window itself: activateWindow() does nothing for a window whose
// parent is active.
inline bool activate(QWidget& window) {
    window.show();
    window.windowHandle()->requestActivate();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}
