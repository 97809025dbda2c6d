// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Power.h"

#include <QDBusConnection>
#include <QObject>

// Power through systemd-logind on the system bus. This is the program's only
// way to switch the machine off.
class LogindPower : public QObject, public Power {
    Q_OBJECT
public:
    explicit LogindPower(const QDBusConnection& bus, QObject* parent = nullptr);

    void canPowerOff(std::function<void(const PowerPermission&)> done) override;
    void request(PowerAction action, bool interactive,
                 std::function<void(const PowerResult&)> done) override;

private:
    void call(const QString& method, const QVariantList& args, bool interactive,
              std::function<void(const PowerResult&, const QVariant&)> done);

    QDBusConnection m_bus;
};
