// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeIdleInhibitor.h"
#include "ScheduleRig.h"
#include "app/StayAwake.h"

#include <QtTest>

// The schedule keeps the desktop awake exactly while it runs.
class TestStayAwake : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heldWhileTheScheduleRuns_data();
    void heldWhileTheScheduleRuns();
    void releasedAtTheTarget_data();
    void releasedAtTheTarget();
    void aRefusedPressChangesNothing();
    void reasonFollowsTheTarget();
};

namespace {
// The lambda reads controls.shutdown and schedule.target() afresh on each call, so a target set
// after construction still reaches the reason StayAwake reports.
struct Rig : ScheduleRig {
    FakeIdleInhibitor idle;
    StayAwake stayAwake{schedule, idle, [this] {
                            return StayAwake::Run{controls.shutdown, schedule.target()};
                        }};
};
} // namespace

void TestStayAwake::heldWhileTheScheduleRuns_data() {
    QTest::addColumn<bool>("shutdown");
    QTest::addColumn<QString>("reason");
    // The reason is the mode's words plus the target as HH:mm:ss: shutdown true gives 定時關機, false
    // gives 音樂鬧鐘.
    QTest::newRow("shutdown") << true << "定時關機 23:30:00";
    QTest::newRow("alarm") << false << "音樂鬧鐘 23:30:00";
}

void TestStayAwake::heldWhileTheScheduleRuns() {
    QFETCH(bool, shutdown);
    QFETCH(QString, reason);
    Rig r;
    r.controls.shutdown = shutdown;
    r.controls.alarm = !shutdown;
    r.controls.setTarget(23, 30, 0);
    r.startStop();
    QVERIFY(r.running());
    QCOMPARE(r.idle.held, reason);
    // A tick before the target (12:00:01 against 23:30:00) with an unchanged reason adds no step,
    // so the steps list keeps its single hold.
    r.tickAt(QTime(12, 0, 1));
    QCOMPARE(r.idle.steps, QStringList{"hold " + reason});
    r.startStop();
    QVERIFY(!r.running());
    QVERIFY(r.idle.held.isEmpty());
    QCOMPARE(r.idle.steps, QStringList({"hold " + reason, "release"}));
}

void TestStayAwake::releasedAtTheTarget_data() {
    QTest::addColumn<bool>("shutdown");
    QTest::newRow("shutdown") << true;
    QTest::newRow("alarm") << false;
}

void TestStayAwake::releasedAtTheTarget() {
    QFETCH(bool, shutdown);
    Rig r;
    r.controls.shutdown = shutdown;
    r.controls.alarm = !shutdown;
    r.controls.setTarget(12, 0, 30);
    r.startStop();
    QVERIFY(!r.idle.held.isEmpty());
    // A tick exactly at the target 12:00:30 ends the run, which must release the lock: hold then
    // release, two steps.
    r.tickAt(QTime(12, 0, 30));
    QVERIFY(!r.running());
    QVERIFY(r.idle.held.isEmpty());
    QCOMPARE(r.idle.steps.size(), 2);
}

void TestStayAwake::aRefusedPressChangesNothing() {
    Rig r;
    r.startStop(); // no mode ticked: refused
    QVERIFY(r.idle.steps.isEmpty());
    r.controls.shutdown = true;
    r.startStop();
    r.controls.shutdown = false;
    r.startStop(); // "停止" refused: the schedule runs on, and so does the lock
    QVERIFY(r.running());
    QCOMPARE(r.idle.steps.size(), 1);
    QVERIFY(!r.idle.held.isEmpty());
}

void TestStayAwake::reasonFollowsTheTarget() {
    Rig r;
    r.controls.shutdown = true;
    r.controls.setTarget(23, 30, 0);
    r.startStop();
    // Postponing by ten minutes moves 23:30:00 to 23:40:00, and the held reason follows at once,
    // without waiting for a tick.
    QVERIFY(r.schedule.postpone(10));
    QCOMPARE(r.idle.held, QStringLiteral("定時關機 23:40:00"));
    // Set again while it runs, as a command does: the next tick tells.
    r.controls.setTarget(22, 0, 0);
    // The first tick sees the new 22:00:00 target and holds again; the second finds the same
    // reason and adds nothing.
    r.tickAt(QTime(12, 0, 1));
    r.tickAt(QTime(12, 0, 2));
    QCOMPARE(r.idle.steps, QStringList({"hold 定時關機 23:30:00", "hold 定時關機 23:40:00",
                                        "hold 定時關機 22:00:00"}));
    r.startStop();
    QCOMPARE(r.idle.steps.last(), QStringLiteral("release"));
    // Four steps in all: three holds, one for each distinct reason, then one release.
    QCOMPARE(r.idle.steps.size(), 4);
}

QTEST_GUILESS_MAIN(TestStayAwake)
#include "tst_stayawake.moc"
