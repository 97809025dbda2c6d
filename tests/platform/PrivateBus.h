// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A D-Bus daemon of the test's own, with python-dbusmock serving mocks on
// it. Nothing here can reach the machine's real buses.
class PrivateBus {
public:
    enum class Type { System, Session };
    explicit PrivateBus(Type type);
    ~PrivateBus();

    bool isUp() const { return m_connection.isConnected(); }
    QString address() const { return m_address; }
    QDBusConnection connection() const { return m_connection; }

    // Starts `python3 -m dbusmock` with the given arguments and waits until
    // `service` is on the bus. Each mock lives as long as the bus.
    bool startMock(const QStringList& arguments, const QString& service);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    std::vector<std::unique_ptr<QProcess>> m_mocks;
    QString m_address;
    QDBusConnection m_connection{QString()};
    QString m_name;
};
