// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

class IdleInhibitor;
class ShutdownSchedule;

// While the schedule runs, the desktop is asked not to go idle: an alarm at
// 07:00 that never rings because the idle machine was suspended at 01:00 is
// the worst an alarm can do. The lock goes the moment the schedule stops.
class StayAwake : public QObject {
    Q_OBJECT
public:
    // The schedule's mode and target as they are when it starts.
    struct Run {
        bool shutdown = false;
        QDateTime target;
    };
    // `run` tells the schedule's mode and target; the lock's reason follows
    // the target when it moves.
    StayAwake(const ShutdownSchedule& schedule, IdleInhibitor& inhibitor, std::function<Run()> run,
              QObject* parent = nullptr);

    // What the desktop shows: "定時關機 23:30:00", "音樂鬧鐘 07:00:00".
    static QString reason(const Run& run);

private:
    void follow(bool running);

    IdleInhibitor& m_inhibitor;
    const std::function<Run()> m_run;
    // The reason of the lock held; empty while none is.
    QString m_held;
};
