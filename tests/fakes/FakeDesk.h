// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RemoteControl.h"

#include <QCoreApplication>
#include <QStringList>

// The main window as commands find it, and the schedule behind it; a press
// starts or stops the schedule when the window would take it, else "shows" a
// refusal box, which runs the event loop as a modal box does.
struct FakeDesk : CommandDesk, CommandedSchedule {
    // The three texts come unpadded from `target`, so 23:05:07 reads "23", "5" and "7".
    QDate targetDate() const override { return target.date(); }
    QString hourText() const override { return QString::number(target.time().hour()); }
    QString minuteText() const override { return QString::number(target.time().minute()); }
    QString secondText() const override { return QString::number(target.time().second()); }
    bool shutdownMode() const override { return shutdown; }
    bool alarmMode() const override { return alarm; }
    // The desk never offers list mode, and its client size is fixed.
    bool listMode() const override { return false; }
    bool warningEnabled() const override { return warning; }
    void showRunning(bool) override {}
    QSize clientSize() const override { return QSize(227, 244); }
    QDateTime shownTarget() const override { return target; }
    bool waitingForUser() const override { return waiting; }
    // Each target is logged in the command line's time format, so tests can compare steps as plain
    // text.
    void setTarget(const QDateTime& t) override {
        target = t;
        steps << QStringLiteral("target ") + t.toString(CommandLine::kTimeFormat);
    }
    // Ticking one mode unticks the other: alarm is always the opposite of shutdown.
    void tickMode(bool toShutdown) override {
        shutdown = toShutdown;
        alarm = !toShutdown;
        steps << (toShutdown ? QStringLiteral("tick shutdown") : QStringLiteral("tick alarm"));
    }
    void tickWarning(bool toWarn) override {
        warning = toWarn;
        steps << (toWarn ? QStringLiteral("tick warning") : QStringLiteral("untick warning"));
    }
    // The press is logged even when refused. While refused, `boxOpen` is true only for the
    // processEvents call, so events posted meanwhile find the box open, and `running` is left as
    // it was.
    void pressStartStop() override {
        steps << QStringLiteral("press");
        if (refuse) {
            boxOpen = true;
            QCoreApplication::processEvents();
            boxOpen = false;
            return;
        }
        running = !running;
    }
    void bringToFront() override { steps << QStringLiteral("front"); }

    bool isRunning() const override { return running; }
    // The request is logged before the check. A stopped schedule answers false and keeps its
    // target. postpone(10) on 23:55:55 gives 00:06:05 of the next day, since addSecs crosses
    // midnight.
    bool postpone(int minutes) override {
        steps << QStringLiteral("postpone %1").arg(minutes);
        if (!running)
            return false;
        target = target.addSecs(minutes * 60);
        return true;
    }
    QString statusTip() const override { return tip; }
    StatusFacts statusFacts() const override { return facts; }

    bool running = false;
    bool shutdown = false;
    bool alarm = false;
    bool warning = false;
    bool waiting = false;
    bool refuse = false;
    bool boxOpen = false;
    // Starts where FakeControls starts, 23:55:55 on the tests' day.
    QDateTime target{QDate(2026, 12, 12), QTime(23, 55, 55)};
    QString tip = QStringLiteral("定時關機程式");
    StatusFacts facts;
    QStringList steps;
};
