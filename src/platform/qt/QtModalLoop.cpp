// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtModalLoop.h"

#include <QDialog>

// Blocks in the dialog's own modal loop until it closes; the dialog's result is dropped.
void QtModalLoop::run(QDialog& window) {
    window.exec();
}
