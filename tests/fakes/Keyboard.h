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

// Presses Tab in the active window from the control that has the focus until
// the focus comes back to it, at most `limit` times. A control that takes
// Tab itself for a while (a date's parts) is one stop; one that never gives
// the focus up is the window's only stop, always marked as it is. Each stop
// must look different once the focus has left it. `name` names a stop. The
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
        const QImage focused = at->grab().toImage();
        QWidget* next = at;
        for (int inside = 0; next == at && inside < 8; ++inside) {
            QTest::keyClick(at, Qt::Key_Tab);
            next = QApplication::focusWidget();
        }
        if (next == at)
            break;
        if (at->grab().toImage() == focused)
            walk.unmarked << walk.stops.last();
        at = next;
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
