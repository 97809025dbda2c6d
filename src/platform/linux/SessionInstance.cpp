// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SessionInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

SessionInstance::SessionInstance(const QDBusConnection& bus, QString service, QString path)
    : m_bus(bus), m_service(std::move(service)), m_path(std::move(path)) {}

SessionInstance::Claim SessionInstance::claim(QObject* object) {
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::NoBus;
    // The object first: whoever finds the name finds it served.
    if (!m_bus.registerObject(m_path, object, QDBusConnection::ExportScriptableSlots))
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_service, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Owned;
    m_bus.unregisterObject(m_path);
    return reply.isValid() ? Claim::Taken : Claim::NoBus;
}

SessionInstance::Reply SessionInstance::call(const QString& interface, const QString& method,
                                             const QVariantList& arguments) const {
    if (!m_bus.isConnected())
        return Reply{Reply::Kind::NoBus, QString(), QString()};
    QDBusMessage message = QDBusMessage::createMethodCall(m_service, m_path, interface, method);
    message.setArguments(arguments);
    // Never start anything: only a copy that runs answers.
    message.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(message);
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
