// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlarmRig.h"
#include "FakePendingChanges.h"
#include "FakePopupView.h"
#include "app/ShutdownSchedule.h"
#include "app/UnsavedWork.h"
#include "core/DateText.h"
#include "core/Names.h"
#include "platform/SecondTimer.h"
#include "popup/TSlidePopUp.h"

// The schedule and the alarm behind the main window, over fake services and
// controls; `pending` stands for the unsaved work of the windows. The tick
// runs through the error report, as the window's timer does; tests call it
// by hand.
struct ScheduleRig : AlarmRig {
    explicit ScheduleRig(QTime now = QTime(12, 0, 0)) : AlarmRig(now) {
        unsaved.add(pending);
        QObject::connect(schedule.Timer1, &SecondTimer::timeout, [this] { tick(); });
        QObject::connect(&schedule, &ShutdownSchedule::tickWanted, [this] { tick(); });
        schedule.SlidePopUp1->setViewFactory(&popupViews);
    }

    bool running() const { return schedule.isRunning(); }
    void startStop() {
        ErrorReport::run(fake.dialogs, [this] { schedule.startStop(); });
    }
    void tick() {
        ErrorReport::run(fake.dialogs, [this] { schedule.tick(dates); });
    }
    void tickAt(QTime t, QDate d = today()) {
        at(t, d);
        tick();
        deliver();
    }
    // Alarm mode, target 12:00:30 today, schedule started.
    void armAlarm() {
        controls.alarm = true;
        controls.setTarget(12, 0, 30);
        startStop();
    }

    // The warning popup's windows; made before the schedule, gone after it.
    FakePopupViews popupViews;
    DateSeparator dates;
    FakePendingChanges pending;
    UnsavedWork unsaved{fake.clock, fake.dialogs, fake.file(Names::unsavedLogFile)};
    ShutdownSchedule schedule{fake.platform(), controls, alarm, unsaved};
};
