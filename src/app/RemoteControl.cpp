// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RemoteControl.h"

#include "app/ShutdownSchedule.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "platform/Clock.h"

#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
// H:MM:SS, the hours running past a day.
QString duration(qint64 seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// What reading the target changed, on a line before the status.
QString noted(const QString& note, const QString& status) {
    return note.isEmpty() ? status : note + u'\n' + status;
}
} // namespace

RemoteControl::RemoteControl(CommandDesk& desk, CommandedSchedule& schedule, Clock& clock,
                             QObject* parent)
    : QObject(parent), m_desk(desk), m_schedule(schedule), m_clock(clock) {}

void RemoteControl::run(const Command& command, const Reply& reply) {
    switch (command.kind) {
    case Command::Kind::Start:
        m_desk.bringToFront();
        reply(Answer());
        return;
    case Command::Kind::Status:
        reply(Answer{ExitStatus::Ok, status()});
        return;
    case Command::Kind::Cancel:
        if (!m_schedule.isRunning()) {
            reply(Answer{ExitStatus::Ok, status()});
            return;
        }
        press(false, QString(), reply);
        return;
    case Command::Kind::Postpone:
        if (m_schedule.isRunning() &&
            !ShutdownSchedule::postponed(m_desk.shownTarget(), m_clock.now(), command.minutes)) {
            reply(Answer{ExitStatus::BadValue,
                         Texts::cliTooFar().arg(command.given, DateTimeValue::lastMoment().toString(
                                                                   CommandLine::kTimeFormat))});
            return;
        }
        if (m_schedule.postpone(command.minutes))
            reply(Answer{ExitStatus::Ok, status()});
        else
            reply(Answer{ExitStatus::Failed, Texts::cliNothingToPostpone()});
        return;
    case Command::Kind::ShutdownAt:
    case Command::Kind::AlarmAt: {
        if (m_desk.waitingForUser()) {
            reply(Answer{ExitStatus::Failed, Texts::cliBusy()});
            return;
        }
        const bool shutdown = command.kind == Command::Kind::ShutdownAt;
        m_desk.setTarget(command.target);
        m_desk.tickMode(shutdown);
        if (shutdown)
            m_desk.tickWarning(command.warning);
        // A running schedule takes the new target at its next tick; its
        // button reads "停止", and there is no "開始" to press.
        if (m_schedule.isRunning())
            reply(Answer{ExitStatus::Ok, noted(command.note, status())});
        else
            press(true, command.note, reply);
        return;
    }
    }
}

void RemoteControl::press(bool running, const QString& note, const Reply& reply) {
    struct Pressing {
        bool done = false;
        bool answered = false;
    };
    const auto pressing = std::make_shared<Pressing>();
    // Only a message box's own event loop can run this before the press
    // returns; the press only shows one when it is refused.
    QTimer::singleShot(0, this, [pressing, reply] {
        if (pressing->done || pressing->answered)
            return;
        pressing->answered = true;
        reply(Answer{ExitStatus::Failed, Texts::cliRefused()});
    });
    m_desk.pressStartStop();
    pressing->done = true;
    if (pressing->answered)
        return;
    pressing->answered = true;
    if (m_schedule.isRunning() == running)
        reply(Answer{ExitStatus::Ok, noted(note, status())});
    else
        reply(Answer{ExitStatus::Failed, Texts::cliRefused()});
}

QString RemoteControl::status() const {
    if (!m_schedule.isRunning())
        return m_schedule.statusTip() + u'\n' + Texts::statusStopped();
    const QString mode = m_desk.shutdownMode() ? Texts::modeShutdown()
                         : m_desk.alarmMode()  ? Texts::modeAlarm()
                                               : Texts::statusNoMode();
    // When the schedule acts, as the tip counts toward it: a target that has
    // passed gets its minute's end.
    const StatusFacts facts = m_schedule.statusFacts();
    const QDateTime target = facts.at.isValid() ? facts.at : m_desk.shownTarget();
    // Whole seconds, rounded up: "0:00:00" only once the target has come.
    const qint64 ms = std::max<qint64>(0, m_clock.now().msecsTo(target));
    QStringList lines{m_schedule.statusTip(), Texts::statusRunning(), Texts::statusMode().arg(mode),
                      Texts::statusTarget().arg(target.toString(CommandLine::kTimeFormat)),
                      Texts::statusLeft().arg(duration((ms + 999) / 1000))};
    for (qsizetype i = 0; i < facts.waitingFor.size(); ++i)
        lines << Texts::statusWaiting().arg(
            Texts::powerBlocker().arg(facts.waitingFor[i], facts.waitingWhy.value(i)));
    return lines.join(u'\n');
}
