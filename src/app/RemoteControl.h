// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"
#include "app/StatusTip.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class Clock;

// The main window as a command from the command line finds it: what a user
// sees there and what a user's hands do there, nothing more.
class CommandDesk {
public:
    virtual ~CommandDesk() = default;
    virtual bool scheduleRunning() const = 0;
    virtual bool shutdownMode() const = 0; // "定時關機"
    virtual bool alarmMode() const = 0;    // "音樂鬧鐘"
    // The target the date picker and the three time boxes show.
    virtual QDateTime shownTarget() const = 0;
    // A modal window or message box waits for the user, so that nothing
    // else can be pressed.
    virtual bool waitingForUser() const = 0;
    // Sets the date picker and the time boxes' up-downs.
    virtual void setTarget(const QDateTime& target) = 0;
    // Ticks "定時關機" or "音樂鬧鐘".
    virtual void tickMode(bool shutdown) = 0;
    // Ticks or unticks "關機前五分鐘提示!!".
    virtual void tickWarning(bool warning) = 0;
    // Moves a running schedule's target on, as the schedule's postpone does;
    // false when nothing runs.
    virtual bool postpone(int minutes) = 0;
    // Presses "開始"/"停止".
    virtual void pressStartStop() = 0;
    virtual void bringToFront() = 0;
    // What the tray icon's tip tells, and the facts it tells it from.
    virtual QString statusTip() const = 0;
    virtual StatusFacts statusFacts() const = 0;
};

// Runs the commands of the command line on the main window, as a user would.
class RemoteControl : public QObject {
    Q_OBJECT
public:
    // An exit status of the command and the text for its caller.
    struct Answer {
        int status = ExitStatus::Ok;
        QString text;
    };
    using Reply = std::function<void(const Answer&)>;

    RemoteControl(CommandDesk& desk, Clock& clock, QObject* parent = nullptr);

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
    Clock& m_clock;
};
