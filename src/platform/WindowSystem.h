#pragma once

#include <QByteArray>
#include <functional>

namespace WindowSystem {

// The Qt platform plugin to start on, or empty to leave Qt's choice: xcb in
// a Wayland session that has XWayland, since a Wayland client cannot place
// its own windows and the popups must reach the screen's corner. A platform
// the user chose stands. `variable` reads the environment.
QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& variable);

} // namespace WindowSystem
