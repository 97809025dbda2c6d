// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Countdown.h"
#include "core/DateTimeValue.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Beep;

// The last minute before a power-off, as the schedule's ticks lead through
// it: with the warning box ticked, a countdown shows for the last 60
// seconds, beeping in the last 10. A target already past at the start, moved
// into the past, or passed while the machine slept (a tick that came late)
// gets a minute of countdown whatever the box says. The count also shows
// what a due power-off waits for: programs' locks, or the user's choice over
// changes that could not be saved. Every operation is handed the moment it
// acts on.
class LastMinute {
public:
    // The last minute's beeps go to `beep`.
    explicit LastMinute(Beep& beep);

    // The countdown's window; without one the countdown only counts.
    void setView(CountdownView* view) { m_view = view; }
    // What the countdown shows; nothing while it is closed.
    const std::optional<CountdownFace>& countdown() const { return m_face; }

    // A run started at `now`: the ticks are counted from there.
    void runStarted(const QDateTime& now);
    // The system said the machine woke from sleep.
    void resumed() { m_resumed = true; }
    // A tick at `now`: whether the machine slept since the last one (the
    // system said so, or the ticks came more than a minute apart).
    bool tickWoke(const QDateTime& now);

    // A minute granted to a target that passed without its power-off, from
    // `now`, for `reason`.
    void grant(const QDateTime& now, const QString& reason);
    // When a granted minute ends; nothing when none was granted.
    std::optional<QDateTime> deadline() const;
    // A target moved into the future is a target again.
    void followTarget(const QDateTime& now, const DateTimeValue& target);
    // The power-off's moment has come: the target's, the granted minute's
    // end, or "立即關機".
    bool isDue(const QDateTime& now, const DateTimeValue& target) const;
    // Due, and the count the user asked to see has not run down to its
    // last seconds: the count not shown, or further from its end (a slip of
    // the date picker), with no minute granted yet.
    bool dueUncounted(const QDateTime& now, const DateTimeValue& target) const;

    // Shows the count toward `at`, or closes it where it has no place: no
    // minute granted and the warning box unticked, or more than a minute to
    // go.
    void show(const QDateTime& now, const QDateTime& at, bool warningEnabled);
    // A tick before the power-off's moment: the count toward the target or
    // the granted minute's end, a beep a second in its last ten.
    void count(const QDateTime& now, const DateTimeValue& target, bool warningEnabled);
    // The due power-off waits for the programs `names` names.
    void showWaiting(const QDateTime& now, const QString& names);
    // The due power-off waits for the user: `failed` could not be saved.
    void holdForUnsaved(const QDateTime& now, const QString& failed);
    // What could not be saved while the power-off waits for the user; empty
    // otherwise.
    const QString& unsavedFailure() const { return m_unsavedFailure; }
    // The user chose to power off over changes that could not be saved.
    bool overUnsaved() const { return m_overUnsaved; }
    // "立即關機": the power-off is due now, also over changes that could not
    // be saved.
    void powerNow();

    // Forgets the minute granted, "立即關機" and the wait for the user; the
    // count stays until closed.
    void forget();
    void close();

private:
    // A target that passed without its power-off: the minute granted.
    struct Late {
        QDateTime deadline;
        QString reason;
    };

    void showFace(const CountdownFace& face);
    // Where the count stands: the time it counts toward, else now.
    QDateTime shownAt(const QDateTime& now) const;

    Beep& m_beep;
    CountdownView* m_view = nullptr;
    std::optional<CountdownFace> m_face;
    std::optional<Late> m_late;
    bool m_powerNow = false;
    QDateTime m_lastTick;
    bool m_resumed = false;
    // What could not be saved, while the power-off waits for the user.
    QString m_unsavedFailure;
    bool m_overUnsaved = false;
};
