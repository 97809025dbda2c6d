// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SessionInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <climits>
#include <unistd.h>

// Keeps one copy of the program per user on the session bus and tells which program holds its
// name. claim exports the object before asking for the name, with no queueing or replacement, and
// takes the object back when the name is not won. owner resolves the holder to its unique name,
// process id and executable, and compares that executable with this process's own; waitForOwner
// polls owner while a starting check holds. replyOf sorts a call's reply or error into the kinds
// callers act on.
SessionInstance::SessionInstance(const QDBusConnection& bus, QString service, QString path)
    : m_bus(bus), m_service(std::move(service)), m_path(std::move(path)) {}

SessionInstance::Claim SessionInstance::claim(QObject* object) {
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::NoBus;
    // The object first: whoever finds the name finds it served.
    if (!m_bus.registerObject(m_path, object, QDBusConnection::ExportAdaptors))
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_service, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Owned;
    // The name was not won, so the exported object is withdrawn; a valid reply means the bus
    // answered and someone else holds the name, an invalid one means the bus gave no answer.
    m_bus.unregisterObject(m_path);
    return reply.isValid() ? Claim::Taken : Claim::NoBus;
}

QString SessionInstance::programOf(qint64 pid) {
    char target[PATH_MAX];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    // A result that fills the whole buffer may be a cut path, so it counts as no answer; readlink
    // adds no closing zero, hence the explicit size below.
    if (size <= 0 || size == ssize_t(sizeof target))
        return {};
    QString program = QFile::decodeName(QByteArray(target, size));
    // A copy that runs while its package is upgraded runs a file that has
    // been replaced since; it is still this program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (program.endsWith(deleted))
        program.chop(deleted.size());
    return program;
}

SessionInstance::Owner SessionInstance::owner() const {
    if (!m_bus.isConnected() || !m_bus.interface())
        return Owner{Owner::Kind::NoBus, {}, 0, {}};
    QDBusConnectionInterface* bus = m_bus.interface();
    const QDBusReply<QString> name = bus->serviceOwner(m_service);
    if (!name.isValid()) {
        // A bus that broke while asking counts as no bus; any other error, such as a name with no
        // owner, counts as none.
        return Owner{name.error().type() == QDBusError::Disconnected ? Owner::Kind::NoBus
                                                                     : Owner::Kind::None,
                     {},
                     0,
                     {}};
    }
    // Asked of the unique name, which no other program can ever take: the
    // program checked is the program called.
    const QDBusReply<uint> pid = bus->servicePid(name.value());
    if (!pid.isValid())
        return Owner{Owner::Kind::None, {}, 0, {}};
    const QString program = programOf(pid.value());
    const QString ours = programOf(::getpid());
    // An owner whose executable cannot be read is never taken as ours, even when ours cannot be
    // read either, where two empty strings would otherwise match.
    if (program.isEmpty() || program != ours)
        return Owner{Owner::Kind::Foreign, name.value(), pid.value(), program};
    return Owner{Owner::Kind::Ours, name.value(), pid.value(), program};
}

bool SessionInstance::waitForOwner(const std::function<bool()>& starting, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (owner().kind != Owner::Kind::None)
            return true;
        // starting is checked first, so a starter that has given up ends the wait at once; with 50
        // ms rounds, a 1000 ms timeout asks about twenty times.
        if (!starting() || deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

SessionInstance::Reply SessionInstance::replyOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariantList values = reply.arguments();
        return Reply{Reply::Kind::Answered, values.isEmpty() ? QString() : values[0].toString(),
                     QString()};
    }
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return Reply{Reply::Kind::NotRunning, QString(), QString()};
    switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown:
        return Reply{Reply::Kind::NotRunning, QString(), QString()};
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return Reply{Reply::Kind::NoAnswer, reply.errorMessage(), reply.errorName()};
    case QDBusError::Disconnected:
        return Reply{Reply::Kind::NoBus, reply.errorMessage(), reply.errorName()};
    default:
        return Reply{Reply::Kind::Failed, reply.errorMessage(), reply.errorName()};
    }
}
