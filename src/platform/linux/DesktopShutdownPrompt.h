// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ShutdownPrompt.h"

#include <QDBusConnection>
#include <QObject>

class Dialogs;
class Power;

// The desktop's own shut-down dialog, asked for over the session bus (GNOME,
// KDE, XFCE, MATE). Where the desktop has none, the program's own choice
// dialog offers the same choices and hands them to the login manager.
class DesktopShutdownPrompt : public QObject, public ShutdownPrompt {
    Q_OBJECT
public:
    DesktopShutdownPrompt(const QDBusConnection& sessionBus, Power& power, Dialogs& dialogs,
                          QObject* parent = nullptr);

    void show(int defaultChoice, const std::function<bool()>& mayEndSession,
              const std::function<void()>& refused = {}) override;

private:
    bool showDesktopDialog(int defaultChoice, const std::function<void()>& onFailure);
    void showOwnDialog(int defaultChoice, const std::function<bool()>& mayEndSession,
                       const std::function<void()>& refused);

    QDBusConnection m_bus;
    Power& m_power;
    Dialogs& m_dialogs;
};
