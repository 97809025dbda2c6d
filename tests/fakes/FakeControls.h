// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ShutdownSchedule.h"
#include "music/AlarmSequence.h"

#include <optional>

// The main window as the schedule and the alarm see it: plain fields the
// test sets, and what the rules showed. Starts as the window does.
struct FakeControls : ScheduleControls, AlarmControls {
    QDate date{2026, 12, 12};
    QString hour = QStringLiteral("23");
    QString minute = QStringLiteral("55");
    QString second = QStringLiteral("55");
    bool shutdown = false;
    bool alarm = false;
    bool list = false;
    bool warning = false;
    bool repeating = true;
    bool randomOrder = false;
    QSize client{227, 244};

    // What was shown: the caption's state, the transport look (none yet: the
    // start look) and the status bar's file name.
    bool captionRunning = false;
    std::optional<TransportLook> look;
    QString fileName;

    void setTarget(int h, int m, int s) {
        hour = QString::number(h);
        minute = QString::number(m);
        second = QString::number(s);
    }

    QDate targetDate() const override { return date; }
    QString hourText() const override { return hour; }
    QString minuteText() const override { return minute; }
    QString secondText() const override { return second; }
    bool shutdownMode() const override { return shutdown; }
    bool alarmMode() const override { return alarm; }
    bool listMode() const override { return list; }
    bool warningEnabled() const override { return warning; }
    void showRunning(bool running) override { captionRunning = running; }
    void setTarget(const QDateTime& target) override {
        date = target.date();
        setTarget(target.time().hour(), target.time().minute(), target.time().second());
    }
    QSize clientSize() const override { return client; }
    bool repeat() const override { return repeating; }
    bool random() const override { return randomOrder; }
    void showLook(TransportLook l) override { look = l; }
    void showFileName(const QString& name) override { fileName = name; }
};
