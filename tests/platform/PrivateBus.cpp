// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {
// Gives each bus a distinct connection name, since connectToBus hands back an existing connection
// when a name is already in use.
int counter = 0;
}

PrivateBus::PrivateBus(Type type) {
    // Both the config and the socket live in the temporary folder, so they disappear with the
    // object.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    // Returning early leaves m_connection unconnected, and isUp() then reports false.
    if (!file.open(QIODevice::WriteOnly))
        return;
    // %1 is the bus type and %2 the socket path in the temporary folder. The policy lets any user
    // own any name and send to anyone.
    file.write(
        QStringLiteral(
            R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>%1</type>
  <listen>unix:path=%2</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)")
            .arg(type == Type::System ? QStringLiteral("system") : QStringLiteral("session"),
                 m_dir.filePath(QStringLiteral("bus")))
            .toUtf8());
    file.close();
    // --nofork keeps the daemon as this QProcess's own child so the destructor can stop it.
    // --print-address=1 writes the bus address to stdout.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    // If no output arrives within 10 seconds, the object is left with no address and no
    // connection.
    if (!m_daemon.waitForReadyRead(10000))
        return;
    // The first line printed is the address that clients connect to.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    m_name = QStringLiteral("private-bus-%1").arg(++counter);
    m_connection = QDBusConnection::connectToBus(m_address, m_name);
}

PrivateBus::~PrivateBus() {
    // The client connection is dropped before the daemon behind it is stopped.
    QDBusConnection::disconnectFromBus(m_name);
    std::vector<QProcess*> processes;
    for (const auto& mock : m_mocks)
        processes.push_back(mock.get());
    // The daemon goes last, so the mocks are stopped while their bus still exists.
    processes.push_back(&m_daemon);
    for (QProcess* p : processes) {
        if (p->state() != QProcess::NotRunning) {
            // Each process gets a polite stop first and is killed only if it is still running
            // after 5 seconds.
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }
}

bool PrivateBus::startMock(const QStringList& arguments, const QString& service) {
    // The process is kept in m_mocks even if it fails to start, so the destructor still handles
    // it.
    QProcess* mock = m_mocks.emplace_back(std::make_unique<QProcess>()).get();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both addresses point at the private bus, so the mock lands there whichever bus its arguments
    // ask for.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    mock->setProcessEnvironment(env);
    mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's python3, which has dbusmock, whatever comes first on PATH.
    mock->start(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments);
    const QDeadlineTimer deadline(15000);
    // Polls every 20 ms for up to 15 seconds. It gives up early once the mock has exited.
    while (!deadline.hasExpired()) {
        if (m_connection.interface()->isServiceRegistered(service).value())
            return true;
        if (mock->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    return false;
}
