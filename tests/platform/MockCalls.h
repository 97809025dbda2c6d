// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QVariantList>

// Talks to python-dbusmock's control interface on a mocked object.
struct MockCall {
    // Method name as the mock recorded it.
    QString method;
    // Call arguments in order, already unwrapped from their D-Bus variants.
    QVariantList args;
};

inline QDBusMessage mockControl(const QDBusConnection& bus, const QString& service,
                                const QString& path, const QString& method,
                                const QVariantList& args = {}) {
    // Goes to the mock control interface at the given service and path and blocks for up to 10000
    // ms (10 seconds) for the reply.
    QDBusMessage m = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    m.setArguments(args);
    return bus.call(m, QDBus::Block, 10000);
}

inline QList<MockCall> mockCalls(const QDBusConnection& bus, const QString& service,
                                 const QString& path) {
    QList<MockCall> calls;
    // Any reply other than a normal return, such as an error or a timeout, yields an empty list,
    // so a failed query looks the same as a mock that saw no calls.
    const QDBusMessage reply = mockControl(bus, service, path, QStringLiteral("GetCalls"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return calls;
    // The reply is parsed as an array of structures, each holding a timestamp, a method name and
    // an array of variants.
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        MockCall call;
        // Read only to move past it in the stream; it is then dropped.
        quint64 timestamp = 0;
        list.beginStructure();
        list >> timestamp >> call.method;
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant v;
            list >> v;
            call.args << v.variant();
        }
        list.endArray();
        list.endStructure();
        calls << call;
    }
    list.endArray();
    return calls;
}
