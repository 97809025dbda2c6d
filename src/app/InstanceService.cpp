// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstanceService.h"

#include "InstanceAdaptor.h"
#include "InstanceProxy.h"
#include "core/Texts.h"
#include "platform/Clock.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/SessionInstance.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QTimer>

const QString InstanceService::kService = QStringLiteral(TS_APP_ID);
// The path is the id with '/' for each '.', after a leading '/': "a.b.c" becomes "/a/b/c".
const QString InstanceService::kPath = u'/' + QStringLiteral(TS_APP_ID).replace(u'.', u'/');
const QString InstanceService::kBadValue = QStringLiteral(TS_APP_ID ".Error.BadValue");
const QString InstanceService::kRefused = QStringLiteral(TS_APP_ID ".Error.Refused");

InstanceService::InstanceService(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {
    // The adaptor is made with this object as its QObject parent. It forwards the interface's
    // calls to the public methods below.
    new InstanceAdaptor(this);
}

void InstanceService::setControl(RemoteControl* control) {
    m_control = control;
    // The list is emptied before replaying. Calls that waited for the main window run in the order
    // they came, each answered on its own stored message.
    const auto waiting = std::exchange(m_waiting, {});
    for (const Call& call : waiting)
        runNow(call);
}

// A plain start: bring the program to the front. The reply carries no text.
void InstanceService::Activate() {
    run(Command{});
}

// The four arming methods differ only in kind and in whether the value is a span; alarms always
// pass true for the warning.
QString InstanceService::ShutdownAt(const QString& time, bool warning) {
    return arm(Command::Kind::ShutdownAt, time, false, warning);
}

QString InstanceService::ShutdownIn(const QString& span, bool warning) {
    return arm(Command::Kind::ShutdownAt, span, true, warning);
}

QString InstanceService::AlarmAt(const QString& time) {
    return arm(Command::Kind::AlarmAt, time, false, true);
}

QString InstanceService::AlarmIn(const QString& span) {
    return arm(Command::Kind::AlarmAt, span, true, true);
}

QString InstanceService::Postpone(const QString& span) {
    // The span is read again here by the same rules as the command line. A refused one never
    // reaches the control.
    const CommandLine::Minutes minutes = CommandLine::readPostpone(span);
    if (!minutes.error.isEmpty()) {
        refuse(span, minutes.error);
        return {};
    }
    Command command{Command::Kind::Postpone, {}};
    command.minutes = minutes.minutes;
    command.given = span;
    run(command);
    return {};
}

QString InstanceService::Cancel() {
    run(Command{Command::Kind::Cancel, {}});
    return {};
}

QString InstanceService::Status() {
    run(Command{Command::Kind::Status, {}});
    return {};
}

// The value is read against this process's clock at the moment the call arrives, not the caller's.
QString InstanceService::arm(Command::Kind kind, const QString& value, bool span, bool warning) {
    const CommandLine::Target at = span ? CommandLine::readSpan(value, m_clock.now())
                                        : CommandLine::readTarget(value, m_clock.now());
    if (!at.error.isEmpty()) {
        refuse(value, at.error);
        return {};
    }
    // The command carries the moment just read, not the text; `given` stays empty.
    Command command{kind, at.at};
    command.warning = warning;
    command.note = at.note;
    run(command);
    return {};
}

void InstanceService::refuse(const QString& value, const QString& error) {
    // A refused value is answered at once, with kBadValue, which the asking start turns into exit
    // status 2.
    sendErrorReply(kBadValue, error);
    // QtDBus reads and decodes a whole message before any of ours sees it:
    // there is no refusing an over-long one unread. Its memory, freed once
    // this call has returned, goes back to the system rather than staying
    // with the program for good.
    if (value.size() > CommandLine::kMaxValue)
        QTimer::singleShot(0, this, [] { FreedMemory::giveBack(); });
}

void InstanceService::run(const Command& command) {
    // Delaying the reply keeps QtDBus from answering with this method's empty return value. The
    // real answer comes from the stored message once the command is done.
    setDelayedReply(true);
    // The message and connection are copied so that the reply can still be sent after this method
    // has returned, also when the call first waits.
    const Call call{command, message(), connection()};
    if (m_control) {
        runNow(call);
        return;
    }
    m_waiting.append(call);
    Q_EMIT callWaiting();
}

void InstanceService::runNow(const Call& call) {
    // The call is captured by value because the answer may come after this method returns. Ok
    // replies with the text; BadValue maps to kBadValue; any other status maps to kRefused.
    m_control->run(call.command, [call](const RemoteControl::Answer& answer) {
        QDBusConnection bus = call.bus;
        if (answer.status == ExitStatus::Ok)
            bus.send(call.message.createReply(answer.text));
        else
            bus.send(call.message.createErrorReply(
                answer.status == ExitStatus::BadValue ? kBadValue : kRefused, answer.text));
    });
}

namespace {
// The value as given, for the running copy to read by its own clock.
QString valueOf(const Command& command) {
    // With nothing as given, the target is sent in kTimeFormat, the layout readTarget takes.
    return command.given.isEmpty() ? command.target.toString(CommandLine::kTimeFormat)
                                   : command.given;
}

// Status leaves the switch and is sent after it, so every kind sends exactly one call.
QDBusPendingCall send(InstanceProxy& proxy, const Command& command) {
    const bool shutdown = command.kind == Command::Kind::ShutdownAt;
    switch (command.kind) {
    case Command::Kind::Start:
        return proxy.Activate();
    case Command::Kind::ShutdownAt:
    case Command::Kind::AlarmAt:
        if (command.span) {
            return shutdown ? proxy.ShutdownIn(valueOf(command), command.warning)
                            : proxy.AlarmIn(valueOf(command));
        }
        return shutdown ? proxy.ShutdownAt(valueOf(command), command.warning)
                        : proxy.AlarmAt(valueOf(command));
    case Command::Kind::Postpone:
        // Without a given text the minutes are written back as a span: 5 becomes "5m".
        return proxy.Postpone(command.given.isEmpty() ? QStringLiteral("%1m").arg(command.minutes)
                                                      : command.given);
    case Command::Kind::Cancel:
        return proxy.Cancel();
    case Command::Kind::Status:
        break;
    }
    return proxy.Status();
}
} // namespace

std::optional<CommandExit> InstanceService::ask(const SessionInstance& instance,
                                                const Command& command) {
    using CommandLine::printable;
    const SessionInstance::Owner owner = instance.owner();
    switch (owner.kind) {
    // No owner of the name: no copy runs, and this start goes on as the program itself.
    case SessionInstance::Owner::Kind::None:
        return std::nullopt;
    case SessionInstance::Owner::Kind::NoBus:
        return CommandExit{ExitStatus::Failed, QString(), Texts::cliNoBus()};
    case SessionInstance::Owner::Kind::Foreign:
        // The other owner's pid and program name are passed through printable before they reach
        // the terminal.
        return CommandExit{ExitStatus::Failed, QString(),
                           printable(Texts::cliForeign().arg(owner.pid).arg(owner.program))};
    case SessionInstance::Owner::Kind::Ours:
        break;
    }
    // A start that only hides in the notification area leaves the running
    // copy as it is.
    if (command.kind == Command::Kind::Start && command.hidden)
        return CommandExit();

    InstanceProxy proxy(owner.name, kPath, instance.bus());
    QDBusPendingCall call = send(proxy, command);
    // This blocks until the running copy replies or the call fails; the running copy answers only
    // once its command is done.
    call.waitForFinished();
    const SessionInstance::Reply reply = SessionInstance::replyOf(call.reply());
    switch (reply.kind) {
    // The copy was gone by the time the call arrived, so this start goes on as the program.
    case SessionInstance::Reply::Kind::NotRunning:
        return std::nullopt;
    case SessionInstance::Reply::Kind::Answered:
        // A nonempty answer is printed with a line feed; an empty one prints nothing.
        return CommandExit{ExitStatus::Ok,
                           reply.text.isEmpty() ? QString() : printable(reply.text) + u'\n',
                           QString()};
    case SessionInstance::Reply::Kind::Failed:
        // Only the kBadValue error name gives status 2; any other error gives 1.
        return CommandExit{reply.error == kBadValue ? ExitStatus::BadValue : ExitStatus::Failed,
                           QString(), printable(reply.text)};
    case SessionInstance::Reply::Kind::NoAnswer:
        return CommandExit{ExitStatus::Failed, QString(),
                           printable(Texts::cliNoAnswer().arg(reply.text))};
    case SessionInstance::Reply::Kind::NoBus:
        break;
    }
    // Reached only for NoBus.
    return CommandExit{ExitStatus::Failed, QString(), Texts::cliNoBus()};
}
