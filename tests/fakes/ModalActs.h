// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

// A window opened modally as a form test sees it: shown, handed to the next
// of `acts`, and closed after as by its close box when the act left it open
// (or when there was no act left).
inline void actModally(QDialog& window, QList<std::function<void(QDialog&)>>& acts) {
    window.show();
    if (!acts.isEmpty())
        acts.takeFirst()(window);
    if (window.isVisible())
        window.close();
}
