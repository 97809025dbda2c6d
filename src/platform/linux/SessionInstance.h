// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>

class QDBusMessage;
class QObject;

// One running copy of the program per user: the first start owns a
// well-known name on the session bus and serves an object under it; a later
// start finds the name taken and calls that object. The bus frees the name of
// a program that ends, however it ends, so a killed copy never blocks the
// next start.
class SessionInstance {
public:
    SessionInstance(const QDBusConnection& bus, QString service, QString path);

    QDBusConnection bus() const { return m_bus; }

    enum class Claim {
        Owned, // this process is the one running copy; `object` serves
        Taken, // another copy runs
        NoBus, // no session bus: nothing tells the copies apart
    };
    // Serves `object` (its D-Bus adaptors) and then takes the name.
    Claim claim(QObject* object);

    // Who holds the name. Any program of the user may take it; only one that
    // runs this program's executable is asked anything.
    struct Owner {
        enum class Kind {
            Ours,    // `name`: the owner's unique name, to call it by
            Foreign, // another program: `pid`, `program`
            None,    // no copy owns the name
            NoBus,
        };
        Kind kind = Kind::None;
        QString name;
        uint pid = 0;
        QString program; // the owner's executable, as the system names it
    };
    Owner owner() const;
    // Waits until some program owns the name, while `starting` holds and for
    // at most `timeoutMs`: whether one does.
    bool waitForOwner(const std::function<bool()>& starting, int timeoutMs) const;

    // A reply of the running copy, sorted.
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
    static Reply replyOf(const QDBusMessage& reply);

    // The executable a process runs; empty when the system does not say.
    static QString programOf(qint64 pid);

private:
    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
};
