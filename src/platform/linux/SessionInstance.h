// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantList>

class QObject;

// One running copy of the program per user: the first start owns a
// well-known name on the session bus and serves an object under it; a later
// start finds the name taken and calls that object. The bus frees the name of
// a program that ends, however it ends, so a killed copy never blocks the
// next start.
class SessionInstance {
public:
    SessionInstance(const QDBusConnection& bus, QString service, QString path);

    enum class Claim {
        Owned, // this process is the one running copy; `object` serves
        Taken, // another copy runs
        NoBus, // no session bus: nothing tells the copies apart
    };
    // Serves `object` (its scriptable slots) and then takes the name.
    Claim claim(QObject* object);

    struct Reply {
        enum class Kind {
            Answered,   // `text`: the reply's first value
            Failed,     // the running copy answered with the error `error`, `text`
            NotRunning, // no copy owns the name
            NoAnswer,   // no reply in time: `text` says why
            NoBus,
        };
        Kind kind;
        QString text;
        QString error;
    };
    // Calls `method` of the running copy and waits for its reply.
    Reply call(const QString& interface, const QString& method,
               const QVariantList& arguments = {}) const;

private:
    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
};
