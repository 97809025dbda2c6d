// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Countdown.h"
#include "app/StatusTip.h"
#include "core/DateTimeValue.h"
#include "platform/Platform.h"
#include "platform/Power.h"

#include <QDate>
#include <QDateTime>
#include <QList>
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
//
// The last minute before a power-off: with the warning box ticked, a
// countdown shows for the last 60 seconds, beeping in the last 10; a target
// already past at the start, or passed while the machine slept, gets a
// minute of countdown whatever the box says. A power-off that a program's
// lock blocks waits until the lock is gone, never overriding it.
class ShutdownSchedule : public QObject {
    Q_OBJECT
public:
    // `unsaved` is saved before every power-off the schedule asks for.
    ShutdownSchedule(const Platform& platform, ScheduleControls& controls, AlarmSequence& alarm,
                     UnsavedWork& unsaved, QObject* parent = nullptr);
    ~ShutdownSchedule() override;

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
    // The forced power-off; a refusal is reported. Changes not yet saved are
    // saved by the caller first.
    void powerOff();

    // The countdown's window; without one the countdown only counts.
    void setCountdownView(CountdownView* view) { m_view = view; }
    // What the countdown shows; nothing while it is closed.
    const std::optional<CountdownFace>& countdown() const { return m_face; }
    // "取消關機": "停止" pressed from code as a user would; the run ends even
    // when the press is refused, and the refusal is shown.
    void cancelShutdown();
    // "立即關機" of the countdown: the target's power-off, now. While the
    // power-off is held over changes that could not be saved, "仍要關機".
    void powerOffNow();
    // The machine woke from sleep.
    void resumed();
    // The locks a due power-off waits for.
    const QList<Inhibitor>& blockers() const { return m_blockers; }
    // The program itself asked for a power-off, and it has not failed.
    bool poweringOff() const { return m_poweringOff; }
    // What the tray's tip and `--status` tell.
    StatusFacts statusFacts() const;
    QString statusTip() const;

Q_SIGNALS:
    // A run started or stopped, a tick came, or what the run waits for
    // changed.
    void changed();
    // The machine woke while a run was on: tick now, as Timer1 does, rather
    // than up to a second later.
    void tickWanted();

private:
    // Why a press would not start or stop the schedule: a notice, or a
    // failure for the error report.
    struct Refusal {
        QString text;
        bool failure = false;
    };
    // A target that passed without its power-off: the minute granted.
    struct Late {
        QDateTime deadline;
        QString reason;
    };
    // What a refused power-off is reported with, in whichever order the
    // system's answers come.
    struct Report {
        std::optional<PowerPermission> permission;
        std::optional<PowerResult> result;
        bool locksListed = false;
        // Empty when they could not be listed.
        std::optional<QList<Inhibitor>> locks;
        void reset() {
            permission.reset();
            result.reset();
            locksListed = false;
            locks.reset();
        }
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
    void runStarted();
    void runStopped();
    void reportPowerOffFailure();
    // Three beeps and the popup, five minutes before a power-off.
    void warn();

    // The shutdown branch of a tick.
    void shutdownTick(const DateTimeValue& target, bool woke);
    bool isDue(const DateTimeValue& target) const;
    // Shows the count toward `at`, or closes it when it has no place.
    void showCountdown(const QDateTime& at);
    void showFace(const CountdownFace& face);
    void closeCountdown();
    // Forgets the minute granted, the power-off asked for now and the wait.
    void endLastMinute();
    void endWait();
    // Powers off unless a program's lock blocks it; then waits, asking again
    // every 10 seconds and whenever the system says the locks changed.
    void powerOffWhenFree();
    void locksListed(int run, const std::optional<QList<Inhibitor>>& locks);
    // The power-off at its moment: changes not yet saved are saved, the run
    // ends, and the system is asked. When a save fails the power-off is held
    // until the user chooses.
    void shutDown();
    void holdForUnsaved(const QString& failed);
    // At the start of a shutdown run: warns when the system will not simply
    // power off at the target.
    void checkPermission();

    const Platform m_platform;
    ScheduleControls& m_controls;
    AlarmSequence& m_alarm;
    UnsavedWork& m_unsaved;
    CountdownView* m_view = nullptr;
    Report m_report;
    bool m_inTick = false;
    // Counts the runs, so that an answer for an earlier run is dropped.
    int m_run = 0;
    // What CanPowerOff answered at the run's start.
    std::optional<PowerPermission> m_startPermission;
    QDateTime m_lastTick;
    bool m_resumed = false;
    std::optional<Late> m_late;
    std::optional<CountdownFace> m_face;
    bool m_powerNow = false;
    // A list of the locks is on its way.
    bool m_checking = false;
    QList<Inhibitor> m_blockers;
    QDateTime m_nextCheck;
    bool m_poweringOff = false;
    // What could not be saved, while the power-off waits for the user.
    QString m_unsavedFailure;
    // The user chose to power off over changes that could not be saved.
    bool m_overUnsaved = false;
};
