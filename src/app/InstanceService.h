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
// path below: what a later start of the program asks of it. The bus name,
// the interface and the .desktop file share the program's id.
class InstanceService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", TS_APP_ID)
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

public Q_SLOTS:
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE QString ShutdownAt(const QString& target);
    Q_SCRIPTABLE QString AlarmAt(const QString& target);
    Q_SCRIPTABLE QString Cancel();
    Q_SCRIPTABLE QString Status();

private:
    QString arm(Command::Kind kind, const QString& target);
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
