// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StayAwake.h"

#include "core/Texts.h"
#include "platform/IdleInhibitor.h"
#include "platform/SecondTimer.h"

StayAwake::StayAwake(const SecondTimer& scheduleTimer, IdleInhibitor& inhibitor,
                     std::function<Run()> run, QObject* parent)
    : QObject(parent) {
    connect(&scheduleTimer, &SecondTimer::enabledChanged, this,
            [&inhibitor, run = std::move(run)](bool running) {
                if (running)
                    inhibitor.hold(reason(run()));
                else
                    inhibitor.release();
            });
}

QString StayAwake::reason(const Run& run) {
    return Texts::AwakeReason.arg(run.shutdown ? Texts::TimeCkBox : Texts::MusicCkbox,
                                  run.target.toString(QStringLiteral("HH:mm:ss")));
}
