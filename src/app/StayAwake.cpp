// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StayAwake.h"

#include "app/ShutdownSchedule.h"
#include "core/Formats.h"
#include "core/Texts.h"
#include "platform/IdleInhibitor.h"

StayAwake::StayAwake(const ShutdownSchedule& schedule, IdleInhibitor& inhibitor,
                     std::function<Run()> run, QObject* parent)
    : QObject(parent), m_inhibitor(inhibitor), m_run(std::move(run)) {
    // A start holds the lock and a stop releases it, straight from the running flag.
    connect(&schedule, &ShutdownSchedule::runningChanged, this, &StayAwake::follow);
    // A target moved while the schedule runs (postponed, or set again from
    // the command line) is what the desktop names.
    connect(&schedule, &ShutdownSchedule::changed, this,
            [this, &schedule] { follow(schedule.isRunning()); });
}

void StayAwake::follow(bool running) {
    if (!running) {
        // Released only when a lock is held, so a stop that follows no hold asks the desktop for
        // nothing.
        if (!m_held.isEmpty())
            m_inhibitor.release();
        m_held.clear();
        return;
    }
    const QString now = reason(m_run());
    // Every tick emits changed; an unchanged reason keeps the lock as it is, and only a new mode
    // or target holds again under the new reason.
    if (now == m_held)
        return;
    m_held = now;
    m_inhibitor.hold(now);
}

QString StayAwake::reason(const Run& run) {
    // For example, a shutdown at 23:30 gives the shutdown mode's text and "23:30:00".
    return Formats::awakeReason.arg(run.shutdown ? Texts::modeShutdown() : Texts::modeAlarm(),
                                    run.target.toString(QStringLiteral("HH:mm:ss")));
}
