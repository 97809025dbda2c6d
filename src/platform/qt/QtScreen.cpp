// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

// Returns the full geometry first, then the part left after panels.
std::optional<Screen::Areas> QtScreen::primary() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt reports no primary screen: the caller gets nothing.
    if (!screen)
        return std::nullopt;
    return Areas{screen->geometry(), screen->availableGeometry()};
}
