// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"
#include "app/ScheduleControls.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class Clock;

// The main window as a command from the command line finds it: what the
// schedule reads there, and what else a user sees and a user's hands do
// there, nothing more.
class CommandDesk : public ScheduleControls {
public:
    // The target the date picker and the three time boxes show.
    virtual QDateTime shownTarget() const = 0;
    // A modal window or message box waits for the user, so that nothing
    // else can be pressed.
    virtual bool waitingForUser() const = 0;
    // Ticks "定時關機" or "音樂鬧鐘".
    virtual void tickMode(bool shutdown) = 0;
    // Ticks or unticks "關機前五分鐘提示!!".
    virtual void tickWarning(bool warning) = 0;
    // Presses "開始"/"停止".
    virtual void pressStartStop() = 0;
    virtual void bringToFront() = 0;
};

// Runs the commands of the command line on the main window, as a user would,
// and on the schedule behind it.
class RemoteControl : public QObject {
    Q_OBJECT
public:
    // An exit status of the command and the text for its caller.
    struct Answer {
        int status = ExitStatus::Ok;
        QString text;
    };
    using Reply = std::function<void(const Answer&)>;

    RemoteControl(CommandDesk& desk, CommandedSchedule& schedule, Clock& clock,
                  QObject* parent = nullptr);

    // Runs `command` and calls `reply` once. A press that is refused shows
    // why in a message box that waits for the user: the reply comes when the
    // box opens, not when it closes. Stopping and postponing are safe at any
    // time, also while a window waits for the user; arming is not done then.
    void run(const Command& command, const Reply& reply);
    // The tray icon's tip; then whether the schedule runs and, if it does,
    // its mode, target and time left.
    QString status() const;

private:
    void press(bool running, const QString& note, const Reply& reply);

    CommandDesk& m_desk;
    CommandedSchedule& m_schedule;
    Clock& m_clock;
};
