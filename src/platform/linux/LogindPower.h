// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Power.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class LogindManagerProxy;
class QDBusPendingCall;

// Power through systemd-logind on the system bus. This is the program's only
// way to switch the machine off.
class LogindPower : public QObject, public Power {
    Q_OBJECT
public:
    explicit LogindPower(const QDBusConnection& bus, QObject* parent = nullptr);

    void canPowerOff(std::function<void(const PowerPermission&)> done) override;
    void request(PowerAction action, bool interactive,
                 std::function<void(const PowerResult&)> done) override;
    void listInhibitors(std::function<void(const std::optional<QList<Inhibitor>>&)> done) override;
    void setSleepHandler(std::function<void(bool sleeping)> handler) override;
    void setInhibitorsChangedHandler(std::function<void()> handler) override;

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    // Answers `done` with what `send` asked of logind, or at once when there
    // is no bus.
    void call(const QString& method, int timeoutMs, const std::function<QDBusPendingCall()>& send,
              std::function<void(const PowerResult&, const QDBusMessage&)> done);
    // A power request, which may be allowed to ask for a password.
    QDBusPendingCall powerRequest(const QString& method, const QVariantList& args, bool interactive,
                                  int timeoutMs);

    QDBusConnection m_bus;
    LogindManagerProxy* m_manager;
    std::function<void(bool)> m_sleepHandler;
    std::function<void()> m_inhibitorsChanged;
};
