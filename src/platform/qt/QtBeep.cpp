// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtBeep.h"

#include <QApplication>

// Rings the window system's bell through Qt; nothing is shown.
void QtBeep::messageBeep() {
    QApplication::beep();
}
