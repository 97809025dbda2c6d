// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowSystem.h"

namespace WindowSystem {

QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& variable) {
    if (!variable("QT_QPA_PLATFORM").isEmpty())
        return {};
    const bool wayland = !variable("WAYLAND_DISPLAY").isEmpty() ||
                         variable("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    const bool xwayland = !variable("DISPLAY").isEmpty();
    if (wayland && xwayland)
        return QByteArrayLiteral("xcb");
    return {};
}

bool hasDisplay(const std::function<QByteArray(const char*)>& variable) {
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!variable(name).isEmpty())
            return true;
    }
    return false;
}

} // namespace WindowSystem
