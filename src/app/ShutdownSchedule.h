// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTimeValue.h"
#include "platform/Platform.h"
#include "platform/Power.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSize>
#include <QString>
#include <optional>

class AlarmSequence;
class DateSeparator;
class SecondTimer;
class TSlidePopUp;
class UnsavedWork;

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

// The shutdown schedule: Start/Stop, and the one-second tick that rebuilds
// the target from the controls and, once it has come, powers the machine off
// or starts the alarm, once per start.
class ShutdownSchedule : public QObject {
    Q_OBJECT
public:
    // `unsaved` is saved before every power-off the schedule asks for.
    ShutdownSchedule(const Platform& platform, ScheduleControls& controls, AlarmSequence& alarm,
                     UnsavedWork& unsaved, QObject* parent = nullptr);

    // Ticks while the schedule runs; the first tick a second after the start.
    SecondTimer* const Timer1;
    // The five-minute warning has been given.
    bool WarningShown = false;
    // The warning's popup.
    TSlidePopUp* const SlidePopUp1;

    bool isRunning() const;
    // The Start/Stop button: checks the mode and, in list mode, the
    // playlist, then starts or stops.
    void startStop();
    // Each tick sets the date separator to "-".
    void tick(DateSeparator& dates);
    // The target as the controls show it; throws AppError when a time box
    // holds no number.
    QDateTime target() const;
    // Moves a running schedule's target `minutes` on from the target, or from
    // now when the target has passed; the controls show the new target, and
    // the five-minute warning comes again before it. False when nothing runs.
    bool postpone(int minutes);
    // Asks the system whether it would power off, to explain a refusal.
    void adjustToken();
    // The forced power-off, changes not yet saved saved first; a refusal is
    // reported.
    void powerOff();

private:
    // Why a press would not start or stop the schedule: a notice, or a
    // failure for the error report.
    struct Refusal {
        QString text;
        bool failure = false;
    };
    // The press itself; a refusal comes back instead of being shown.
    std::optional<Refusal> press();
    // The press from code at a target. The run ends whatever the press said,
    // so a target acts once; the refusal comes back to be shown once.
    std::optional<Refusal> pressAtTarget();
    void show(const Refusal& refusal);
    int toInt(const QString& text) const;
    DateTimeValue targetValue() const;
    void stopRun();
    void reportPowerOffFailure();
    // Three beeps and the popup, five minutes before a power-off.
    void warn();

    const Platform m_platform;
    ScheduleControls& m_controls;
    AlarmSequence& m_alarm;
    UnsavedWork& m_unsaved;
    // What the system said of the last power-off, in whichever order its two
    // answers came.
    std::optional<PowerPermission> m_permission;
    std::optional<QString> m_powerOffError;
    bool m_inTick = false;
};
