// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IdleInhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QVariantMap>

class LogindManagerProxy;
class PortalInhibitProxy;
class PortalRequest;
class QDBusPendingCallWatcher;

// The idle lock through xdg-desktop-portal's Inhibit (the Idle flag) on the
// session bus; where no portal answers, or it refuses, through the desktop's
// own idle lock (org.freedesktop.ScreenSaver: KDE, Xfce and others; then
// org.gnome.SessionManager with the idle flag); where none of them takes it,
// through logind's Inhibit("idle", ..., "block") on the system bus, whose file
// descriptor is the lock. Never a "sleep" or "handle-*" lock.
class DesktopIdleInhibitor : public QObject, public IdleInhibitor {
    Q_OBJECT
public:
    // `who` names the program in logind's list of locks.
    DesktopIdleInhibitor(const QDBusConnection& session, const QDBusConnection& system, QString who,
                         QObject* parent = nullptr);
    ~DesktopIdleInhibitor() override;

    void hold(const QString& reason) override;
    void release() override;

    enum class Held { Nothing, Asking, Portal, ScreenSaver, SessionManager, Logind };
    Held held() const { return m_held; }

private:
    void askPortal();
    // The desktop's own lock at `index` in the list of them; logind after the
    // last.
    void askDesktop(int index);
    void desktopAnswered(QDBusPendingCallWatcher* watcher, quint64 asked, int index);
    void askLogind();
    void portalRefused(uint response);
    void logindAnswered(QDBusPendingCallWatcher* watcher, quint64 asked);
    // Lets the portal's request go, now or when its call returns.
    void dropRequest();

    QDBusConnection m_session;
    QDBusConnection m_system;
    const QString m_who;
    QString m_reason;
    // Each hold and release starts a new round; answers of an older one are
    // given back at once.
    quint64 m_round = 0;
    Held m_held = Held::Nothing;
    PortalInhibitProxy* m_portal;
    LogindManagerProxy* m_logind;
    // The portal's request: asked for, or holding the lock.
    PortalRequest* m_request = nullptr;
    QDBusUnixFileDescriptor m_lock; // logind's lock, released when closed
    // The desktop's lock: which of them and its cookie.
    int m_desktopLock = -1;
    uint m_cookie = 0;
};
