// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"
#include "app/RemoteControl.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <optional>

class Clock;
class SessionInstance;

// The running program's interface on the session bus, under the name and
// path below: what a later start of the program asks of it. The interface is
// io.github.timedshutdown.TimedShutdown.xml; its adaptor, made from that
// file, calls the methods below. The bus name, the interface and the
// .desktop file share the program's id.
class InstanceService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;
    // Errors: a bad value (exit status 2) and a command not run (1).
    static const QString kBadValue;
    static const QString kRefused;

    explicit InstanceService(Clock& clock, QObject* parent = nullptr);

    // Commands that come before the main window exists wait for it.
    void setControl(RemoteControl* control);

    // Asks the running copy to run `command`: how this start then ends.
    // Empty when no copy runs.
    static std::optional<CommandExit> ask(const SessionInstance& instance, const Command& command);

    // The interface's methods. Every value is read again by this program's
    // clock, the one that will act on it; the reply comes when the command
    // is done.
    void Activate();
    QString ShutdownAt(const QString& time, bool warning);
    QString ShutdownIn(const QString& span, bool warning);
    QString AlarmAt(const QString& time);
    QString AlarmIn(const QString& span);
    QString Postpone(const QString& span);
    QString Cancel();
    QString Status();

Q_SIGNALS:
    // A call waits for the main window.
    void callWaiting();

private:
    QString arm(Command::Kind kind, const QString& value, bool span, bool warning);
    // Answers the current call with a bad value's error.
    void refuse(const QString& value, const QString& error);
    // A call to be answered when its command is done.
    struct Call {
        Command command;
        QDBusMessage message;
        QDBusConnection bus;
    };
    // Runs `command` and replies to the current call when it is done.
    void run(const Command& command);
    void runNow(const Call& call);

    Clock& m_clock;
    RemoteControl* m_control = nullptr;
    QList<Call> m_waiting;
};
