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

// Whether the program has a display to open its windows on: an X or Wayland
// display, or a platform the user chose.
bool hasDisplay(const std::function<QByteArray(const char*)>& variable);

} // namespace WindowSystem
