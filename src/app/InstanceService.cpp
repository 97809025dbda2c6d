// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstanceService.h"

#include "core/Texts.h"
#include "platform/Clock.h"
#include "platform/linux/SessionInstance.h"

#include <QDBusConnection>

const QString InstanceService::kService = QStringLiteral(TS_APP_ID);
const QString InstanceService::kPath = u'/' + QStringLiteral(TS_APP_ID).replace(u'.', u'/');
const QString InstanceService::kBadValue = QStringLiteral(TS_APP_ID ".Error.BadValue");
const QString InstanceService::kRefused = QStringLiteral(TS_APP_ID ".Error.Refused");

InstanceService::InstanceService(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void InstanceService::setControl(RemoteControl* control) {
    m_control = control;
    const auto waiting = std::exchange(m_waiting, {});
    for (const Call& call : waiting)
        runNow(call);
}

void InstanceService::Activate() {
    run(Command{});
}

QString InstanceService::ShutdownAt(const QString& target) {
    return arm(Command::Kind::ShutdownAt, target);
}

QString InstanceService::AlarmAt(const QString& target) {
    return arm(Command::Kind::AlarmAt, target);
}

QString InstanceService::Cancel() {
    run(Command{Command::Kind::Cancel, {}});
    return {};
}

QString InstanceService::Status() {
    run(Command{Command::Kind::Status, {}});
    return {};
}

QString InstanceService::arm(Command::Kind kind, const QString& target) {
    // Judged again by this program's clock, the one that will act on it.
    const CommandLine::Target at = CommandLine::readTarget(target, m_clock.now());
    if (!at.error.isEmpty())
        sendErrorReply(kBadValue, at.error);
    else
        run(Command{kind, at.at});
    return {};
}

void InstanceService::run(const Command& command) {
    setDelayedReply(true);
    const Call call{command, message(), connection()};
    if (m_control)
        runNow(call);
    else
        m_waiting.append(call);
}

void InstanceService::runNow(const Call& call) {
    m_control->run(call.command, [call](const RemoteControl::Answer& answer) {
        QDBusConnection bus = call.bus;
        if (answer.status == ExitStatus::Ok)
            bus.send(call.message.createReply(answer.text));
        else
            bus.send(call.message.createErrorReply(kRefused, answer.text));
    });
}

std::optional<CommandExit> InstanceService::ask(const SessionInstance& instance,
                                                const Command& command) {
    QString method;
    QVariantList arguments;
    switch (command.kind) {
    case Command::Kind::Start:
        method = QStringLiteral("Activate");
        break;
    case Command::Kind::ShutdownAt:
    case Command::Kind::AlarmAt:
        method = command.kind == Command::Kind::ShutdownAt ? QStringLiteral("ShutdownAt")
                                                           : QStringLiteral("AlarmAt");
        arguments << command.target.toString(CommandLine::kTimeFormat);
        break;
    case Command::Kind::Cancel:
        method = QStringLiteral("Cancel");
        break;
    case Command::Kind::Status:
        method = QStringLiteral("Status");
        break;
    }
    const SessionInstance::Reply reply = instance.call(kService, method, arguments);
    switch (reply.kind) {
    case SessionInstance::Reply::Kind::NotRunning:
        return std::nullopt;
    case SessionInstance::Reply::Kind::Answered:
        return CommandExit{ExitStatus::Ok, reply.text.isEmpty() ? QString() : reply.text + u'\n',
                           QString()};
    case SessionInstance::Reply::Kind::Failed:
        return CommandExit{reply.error == kBadValue ? ExitStatus::BadValue : ExitStatus::Failed,
                           QString(), reply.text};
    case SessionInstance::Reply::Kind::NoAnswer:
        return CommandExit{ExitStatus::Failed, QString(), Texts::CliNoAnswer.arg(reply.text)};
    case SessionInstance::Reply::Kind::NoBus:
        break;
    }
    return CommandExit{ExitStatus::Failed, QString(), Texts::CliNoBus};
}
