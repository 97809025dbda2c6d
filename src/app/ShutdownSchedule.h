// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LastMinute.h"
#include "app/PowerOffRequest.h"
#include "app/ScheduleControls.h"
#include "app/StatusTip.h"
#include "core/DateTimeValue.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class AlarmSequence;
class DateSeparator;
class SecondTimer;
class TSlidePopUp;
class UnsavedWork;

// The shutdown schedule: Start/Stop, and the one-second tick that rebuilds
// the target from the controls and, once it has come, powers the machine off
// or starts the alarm, once per start; five minutes before a power-off, the
// warning. Each tick reads the clock once and acts on that moment. The last
// minute before a power-off is LastMinute's, the conversation with the
// system about the power-off PowerOffRequest's.
class ShutdownSchedule : public QObject, public CommandedSchedule {
    Q_OBJECT
public:
    // `unsaved` is saved before every power-off the schedule asks for.
    ShutdownSchedule(const Platform& platform, ScheduleControls& controls, AlarmSequence& alarm,
                     UnsavedWork& unsaved, QObject* parent = nullptr);
    ~ShutdownSchedule() override;

    // Ticks while the schedule runs; the first tick a second after the start.
    SecondTimer* const Timer1;
    // The warning's popup.
    TSlidePopUp* const SlidePopUp1;

    bool isRunning() const override;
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
    // the five-minute warning comes again before it. False when nothing runs
    // or the date picker could not show the new target.
    bool postpone(int minutes) override;
    // Where a postponement of `minutes` moves `target` at `now`: on from the
    // target, or from now when it has passed; nothing beyond the last moment
    // the date picker shows.
    static std::optional<QDateTime> postponed(const QDateTime& target, const QDateTime& now,
                                              int minutes);

    // The five-minute warning has been given in this run.
    bool warningShown() const { return m_warningShown; }
    // The mode or the target changed: the warning comes again before the
    // target.
    void rearmWarning() { m_warningShown = false; }

    // The countdown's window; without one the countdown only counts.
    void setCountdownView(CountdownView* view) { m_lastMinute.setView(view); }
    const LastMinute& lastMinute() const { return m_lastMinute; }
    const PowerOffRequest& powerOffRequest() const { return m_power; }
    // "取消關機": "停止" pressed from code as a user would; the run ends even
    // when the press is refused, and the refusal is shown.
    void cancelShutdown();
    // "立即關機" of the countdown: the target's power-off, now. While the
    // power-off is held over changes that could not be saved, "仍要關機".
    void powerOffNow();
    // The machine woke from sleep.
    void resumed();
    // What the tray's tip and `--status` tell.
    StatusFacts statusFacts() const override;
    QString statusTip() const override;

Q_SIGNALS:
    // The schedule started or stopped.
    void runningChanged(bool running);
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
    // Three beeps and the popup, five minutes before a power-off.
    void warn();

    // The shutdown branch of a tick at `now`.
    void shutdownTick(const QDateTime& now, const DateTimeValue& target, bool woke);
    // Ends the last minute and the wait for locks.
    void endLastMinute();
    // The locks listed for a due power-off: none, it goes; else it waits.
    void locksListed(const QList<Inhibitor>& blockers);
    // The power-off at its moment: changes not yet saved are saved, the run
    // ends, and the system is asked. When a save fails the power-off is held
    // until the user chooses.
    void shutDown(const QDateTime& now);

    const Platform m_platform;
    ScheduleControls& m_controls;
    AlarmSequence& m_alarm;
    UnsavedWork& m_unsaved;
    LastMinute m_lastMinute;
    PowerOffRequest m_power;
    bool m_warningShown = false;
    bool m_inTick = false;
};
