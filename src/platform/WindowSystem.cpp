// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowSystem.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

namespace WindowSystem {

QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& variable) {
    // A platform the user set in QT_QPA_PLATFORM stands; returning empty lets Qt follow it.
    if (!variable("QT_QPA_PLATFORM").isEmpty())
        return {};
    // A Wayland session is recognized by WAYLAND_DISPLAY or by XDG_SESSION_TYPE equal to
    // "wayland"; a set DISPLAY is taken as XWayland being there.
    const bool wayland = !variable("WAYLAND_DISPLAY").isEmpty() ||
                         variable("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    const bool xwayland = !variable("DISPLAY").isEmpty();
    if (wayland && xwayland)
        return QByteArrayLiteral("xcb");
    return {};
}

Display display(const std::function<QByteArray(const char*)>& variable,
                const std::function<bool()>& waylandSupport) {
    // An X display or a chosen platform is usable without looking at Wayland, so waylandSupport is
    // called only when WAYLAND_DISPLAY is set and DISPLAY is not.
    if (!variable("QT_QPA_PLATFORM").isEmpty() || !variable("DISPLAY").isEmpty())
        return Display::Usable;
    if (variable("WAYLAND_DISPLAY").isEmpty())
        return Display::None;
    return waylandSupport() ? Display::Usable : Display::WaylandUnsupported;
}

bool waylandPlatformInstalled() {
    // Folders from QT_PLUGIN_PATH come first, then Qt's own plugin folder; any libqwayland-*.so
    // file in a platforms subfolder of one of them counts as installed.
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : std::as_const(folders)) {
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

} // namespace WindowSystem
