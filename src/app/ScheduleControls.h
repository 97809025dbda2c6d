// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StatusTip.h"

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>

// What the schedule reads from and shows on the main window. Read afresh at
// each use: a message box in between lets the user change a control.
class ScheduleControls {
public:
    virtual ~ScheduleControls() = default;
    virtual QDate targetDate() const = 0;
    // The texts of the hour, minute and second boxes.
    virtual QString hourText() const = 0;
    virtual QString minuteText() const = 0;
    virtual QString secondText() const = 0;
    virtual bool shutdownMode() const = 0;   // "定時關機"
    virtual bool alarmMode() const = 0;      // "音樂鬧鐘"
    virtual bool listMode() const = 0;       // "音樂清單"
    virtual bool warningEnabled() const = 0; // "關機前五分鐘提示!!"
    // The Start/Stop button's caption shows what its next press does.
    virtual void showRunning(bool running) = 0;
    // Sets the date picker and the three time boxes to a new target.
    virtual void setTarget(const QDateTime& target) = 0;
    // The window's client area; the warning popup's gaps come from it.
    virtual QSize clientSize() const = 0;
};

// The schedule as a command from the command line finds it: whether it
// runs, its postponement and what the tray icon's tip tells.
class CommandedSchedule {
public:
    virtual ~CommandedSchedule() = default;
    virtual bool isRunning() const = 0;
    // Moves a running schedule's target `minutes` on; false when nothing
    // runs or the date picker could not show the new target.
    virtual bool postpone(int minutes) = 0;
    // What the tray icon's tip tells, and the facts it tells it from.
    virtual QString statusTip() const = 0;
    virtual StatusFacts statusFacts() const = 0;
};
