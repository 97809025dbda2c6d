// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <functional>

namespace WindowSystem {

// The Qt platform plugin to start on, or empty to leave Qt's choice: xcb in
// a Wayland session that has XWayland, since a Wayland client cannot place
// its own windows and the popups must reach the screen's corner. A platform
// the user chose stands. `variable` reads the environment.
QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& variable);

// Whether the program has a display to open its windows on: an X display, a
// Wayland display Qt can serve (`waylandSupport`: its Wayland platform is
// installed; asked only for a Wayland display without XWayland), or a platform
// the user chose.
enum class Display { Usable, None, WaylandUnsupported };
Display display(const std::function<QByteArray(const char*)>& variable,
                const std::function<bool()>& waylandSupport);

// Whether Qt's Wayland platform (Debian's qt6-wayland) is installed where Qt
// looks for its platforms.
bool waylandPlatformInstalled();

} // namespace WindowSystem
