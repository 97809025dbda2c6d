// SPDX-License-Identifier: GPL-3.0-or-later
// The last minute before a power-off: the countdown, a target missed by a
// slip or by sleep, a power-off that a program's lock holds up, the warning
// at the start, and what the tray's tip tells meanwhile.
#include "MockCalls.h"
#include "PrivateBus.h"
#include "ScheduleRig.h"
#include "app/StatusTip.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "platform/linux/LogindPower.h"
#include "tray/AnimTray.h"

#include <QDBusUnixFileDescriptor>
#include <QtTest>

namespace {
const QDate kToday(2026, 12, 12);
const QDateTime kTarget(kToday, QTime(23, 55, 55));

// A view that counts what it was told.
struct RecordingView : CountdownView {
    void showFace(const CountdownFace& face) override {
        faces << face;
        open = true;
    }
    void closeFace() override {
        ++closes;
        open = false;
    }
    QList<CountdownFace> faces;
    int closes = 0;
    bool open = false;
};

// The schedule with a view; shutdown mode, target 23:55:55 today.
struct Rig : ScheduleRig {
    explicit Rig(QTime now, bool warning = true) : ScheduleRig(now) {
        schedule.setCountdownView(&view);
        controls.shutdown = true;
        controls.warning = warning;
    }
    ~Rig() { schedule.setCountdownView(nullptr); }
    void start() {
        startStop();
        deliver();
    }
    // One tick a second, as the timer gives them while the schedule runs,
    // from `from` to `to`.
    void ticks(QTime from, QTime to, QDate day = kToday) {
        for (QDateTime t(day, from); t <= QDateTime(day, to); t = t.addSecs(1)) {
            fake.clock.set(t.addMSecs(3));
            if (running())
                tick();
            deliver();
        }
    }
    int secondsShown() const {
        return schedule.lastMinute().countdown() ? schedule.lastMinute().countdown()->seconds : -1;
    }
    // A block lock on power-off, as a package manager takes one.
    void lock() {
        fake.power.inhibitors = {
            {"sleep", "鬧鐘", "別睡", "block", 1000, 11},
            {"shutdown:sleep", "套件更新", "正在安裝更新", "delay", 0, 12},
            {"shutdown:sleep", "套件更新", "正在安裝更新", "block", 0, 13},
        };
    }
    RecordingView view;
};
} // namespace

class TestLastMinute : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsDownTheLastMinute();
    void silentWithoutTheWarningBox();
    void farTargetsCountNothingYet();
    void countdownButtons_data();
    void countdownButtons();
    void closesWhenTheRunEnds_data();
    void closesWhenTheRunEnds();
    void pastTargetAtStart_data();
    void pastTargetAtStart();
    void targetMovedIntoThePast_data();
    void targetMovedIntoThePast();
    void sleepThroughTheTarget_data();
    void sleepThroughTheTarget();
    void waitsForABlockLock();
    void waitsForLogindsBlockLock();
    void waitEndsWithTheRun_data();
    void waitEndsWithTheRun();
    void startWarnsWhenPowerOffWillNotSimplyHappen_data();
    void startWarnsWhenPowerOffWillNotSimplyHappen();
    void tipText_data();
    void tipText();
    void tipChangesOncePerMinuteThenEverySecond();
};

void TestLastMinute::countsDownTheLastMinute() {
    Rig r(QTime(23, 50, 0));
    r.start();
    r.ticks(QTime(23, 50, 55), QTime(23, 50, 55));
    QCOMPARE(r.fake.beep.beeps, 3); // the five-minute warning
    r.ticks(QTime(23, 54, 50), QTime(23, 54, 54));
    QVERIFY(!r.schedule.lastMinute().countdown());
    QVERIFY(r.view.faces.isEmpty());

    r.ticks(QTime(23, 54, 55), QTime(23, 54, 55));
    QCOMPARE(*r.schedule.lastMinute().countdown(),
             (CountdownFace{60, kTarget, QString(), QString(), QString()}));
    QVERIFY(r.view.open);
    r.ticks(QTime(23, 54, 56), QTime(23, 55, 44));
    QCOMPARE(r.secondsShown(), 11);
    QCOMPARE(r.fake.beep.beeps, 3);
    // A beep a second in the last ten.
    r.ticks(QTime(23, 55, 45), QTime(23, 55, 54));
    QCOMPARE(r.secondsShown(), 1);
    QCOMPARE(r.fake.beep.beeps, 13);
    QCOMPARE(r.view.faces.size(), 60);
    QVERIFY(r.running());
    QVERIFY(r.fake.power.requests.isEmpty());

    // At the target it closes and the machine goes off as without it.
    r.ticks(QTime(23, 55, 55), QTime(23, 55, 55));
    QVERIFY(!r.view.open);
    QVERIFY(!r.schedule.lastMinute().countdown());
    QVERIFY(!r.running());
    QCOMPARE(r.fake.power.requests.size(), 1);
    QCOMPARE(r.fake.power.requests[0].interactive, false);
    QCOMPARE(r.fake.beep.beeps, 13);
}

void TestLastMinute::silentWithoutTheWarningBox() {
    Rig r(QTime(23, 54, 0), false);
    r.start();
    r.ticks(QTime(23, 54, 1), QTime(23, 55, 54));
    QVERIFY(r.view.faces.isEmpty());
    QCOMPARE(r.fake.beep.beeps, 0);
    QVERIFY(r.fake.dialogs.shown.isEmpty());
    r.ticks(QTime(23, 55, 55), QTime(23, 55, 55));
    QVERIFY(!r.running());
    QCOMPARE(r.fake.power.requests.size(), 1);
    QVERIFY(r.view.faces.isEmpty());
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestLastMinute::farTargetsCountNothingYet() {
    // More than 68 years ahead: no count, no beep, however far.
    for (const QDate date : {QDate(2100, 1, 1), QDate(9999, 12, 31)}) {
        Rig r(QTime(23, 54, 0));
        r.controls.date = date;
        r.start();
        r.ticks(QTime(23, 54, 1), QTime(23, 54, 5));
        QVERIFY(r.running());
        QVERIFY(r.view.faces.isEmpty());
        QCOMPARE(r.fake.beep.beeps, 0);
        QVERIFY(r.fake.power.requests.isEmpty());
        QVERIFY(r.schedule.statusTip().contains(date.toString(QStringLiteral("MM/dd"))));
    }
}

void TestLastMinute::countdownButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("取消關機") << "cancel";
    QTest::newRow("取消關機, the playlist refused") << "cancel, refused";
    QTest::newRow("延後 10 分鐘") << "postpone";
    QTest::newRow("立即關機") << "now";
}

void TestLastMinute::countdownButtons() {
    QFETCH(QString, button);
    Rig r(QTime(23, 54, 0));
    if (button == u"cancel, refused") {
        r.playlist({r.music(QStringLiteral("a.mp3"))});
        r.controls.list = true;
    }
    r.start();
    r.ticks(QTime(23, 54, 1), QTime(23, 55, 30));
    QCOMPARE(r.secondsShown(), 25);
    const int beeps = r.fake.beep.beeps;

    if (button.startsWith(u"cancel")) {
        if (button.endsWith(u"refused"))
            QVERIFY(QFile::remove(r.playlistPath()));
        ErrorReport::run(r.fake.dialogs, [&] { r.schedule.cancelShutdown(); });
        // Pressed as the user presses 停止: a refused press says why, and
        // the power-off is cancelled all the same.
        QCOMPARE(r.fake.dialogs.notices(),
                 button.endsWith(u"refused") ? QStringList{Texts::noPlaylist()} : QStringList());
        QVERIFY(!r.running());
        QVERIFY(!r.controls.captionRunning);
        QVERIFY(!r.view.open);
        r.ticks(QTime(23, 55, 31), QTime(23, 56, 0));
        QVERIFY(r.fake.power.requests.isEmpty());
        return;
    }
    if (button == u"postpone") {
        ErrorReport::run(r.fake.dialogs, [&] { r.schedule.postpone(10); });
        QVERIFY(!r.view.open);
        QVERIFY(r.running());
        QCOMPARE(r.schedule.target(), kTarget.addSecs(600));
        QVERIFY(!r.schedule.warningShown());
        // The old target passes quietly; the warning and the count come
        // again before the new one.
        r.ticks(QTime(23, 55, 31), QTime(23, 56, 0));
        QVERIFY(r.fake.power.requests.isEmpty());
        QCOMPARE(r.fake.beep.beeps, beeps);
        r.ticks(QTime(0, 0, 55), QTime(0, 0, 55), kToday.addDays(1));
        QCOMPARE(r.fake.beep.beeps, beeps + 3);
        r.ticks(QTime(0, 4, 55), QTime(0, 4, 55), kToday.addDays(1));
        QCOMPARE(r.secondsShown(), 60);
        return;
    }
    ErrorReport::run(r.fake.dialogs, [&] { r.schedule.powerOffNow(); });
    r.deliver();
    QVERIFY(!r.running());
    QVERIFY(!r.view.open);
    QCOMPARE(r.fake.power.requests.size(), 1);
    QCOMPARE(r.fake.power.requests[0].action, PowerAction::PowerOff);
    // The same road as the target's: the system was asked why, should it
    // refuse.
    QCOMPARE(r.fake.power.canPowerOffCalls, 2);
}

void TestLastMinute::closesWhenTheRunEnds_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("powersOff");
    QTest::newRow("停止") << "stop" << true << false;
    QTest::newRow("定時關機 unticked") << "mode" << false << false;
    QTest::newRow("音樂鬧鐘 ticked instead") << "alarm" << false << false;
    // Silent again, as without the box.
    QTest::newRow("warning box unticked") << "box" << false << true;
    QTest::newRow("target moved on") << "later" << false << false;
}

void TestLastMinute::closesWhenTheRunEnds() {
    QFETCH(QString, change);
    QFETCH(bool, atOnce);
    QFETCH(bool, powersOff);
    Rig r(QTime(23, 55, 0));
    r.start();
    r.ticks(QTime(23, 55, 1), QTime(23, 55, 20));
    QVERIFY(r.view.open);
    if (change == u"stop")
        r.startStop();
    if (change == u"mode")
        r.controls.shutdown = false;
    if (change == u"alarm") {
        r.controls.shutdown = false;
        r.controls.alarm = true;
        r.controls.date = kToday.addDays(1);
    }
    if (change == u"box")
        r.controls.warning = false;
    if (change == u"later")
        r.controls.setTarget(23, 58, 0);
    QCOMPARE(r.view.open, !atOnce);
    r.ticks(QTime(23, 55, 21), QTime(23, 55, 21));
    QVERIFY(!r.view.open);
    QVERIFY(!r.schedule.lastMinute().countdown());
    QCOMPARE(r.view.closes, 1);
    r.ticks(QTime(23, 55, 22), QTime(23, 56, 0));
    QCOMPARE(r.fake.power.requests.size(), powersOff ? 1 : 0);
    QCOMPARE(r.view.closes, 1);
}

void TestLastMinute::pastTargetAtStart_data() {
    QTest::addColumn<bool>("warning");
    QTest::newRow("warning box ticked") << true;
    QTest::newRow("warning box unticked") << false;
}

void TestLastMinute::pastTargetAtStart() {
    // The date picker slipped to yesterday: a minute to stop it, whatever the
    // warning box says, instead of a power-off a second later.
    QFETCH(bool, warning);
    Rig r(QTime(9, 0, 0), warning);
    r.controls.date = kToday.addDays(-1);
    r.start();
    const QDateTime deadline(kToday, QTime(9, 1, 0));
    QCOMPARE(*r.schedule.lastMinute().countdown(),
             (CountdownFace{60, deadline, Texts::countdownPast(), QString(), QString()}));
    QVERIFY(r.view.open);
    r.ticks(QTime(9, 0, 1), QTime(9, 0, 59));
    QCOMPARE(r.secondsShown(), 1);
    // The count replaces the five-minute warning: no popup, no three beeps.
    QCOMPARE(r.fake.beep.beeps, 10);
    QVERIFY(r.popupViews.made.isEmpty());
    QVERIFY(r.fake.power.requests.isEmpty());
    r.ticks(QTime(9, 1, 0), QTime(9, 1, 0));
    QVERIFY(!r.running());
    QVERIFY(!r.view.open);
    QCOMPARE(r.fake.power.requests.size(), 1);

    // Postponed, a past target moves on from now and is a target again.
    Rig p(QTime(9, 0, 0), warning);
    p.controls.date = kToday.addDays(-1);
    p.start();
    p.ticks(QTime(9, 0, 1), QTime(9, 0, 5));
    QVERIFY(p.schedule.postpone(10));
    QCOMPARE(p.schedule.target(), QDateTime(kToday, QTime(9, 10, 5)));
    QVERIFY(!p.view.open);
    p.ticks(QTime(9, 0, 6), QTime(9, 1, 30));
    QVERIFY(p.running());
    QVERIFY(p.fake.power.requests.isEmpty());

    // An alarm whose target has passed rings at once.
    ScheduleRig alarm(QTime(9, 0, 0));
    RecordingView view;
    alarm.schedule.setCountdownView(&view);
    alarm.controls.alarm = true;
    alarm.controls.date = kToday.addDays(-1);
    QVERIFY(QFile(alarm.music(QStringLiteral("x"))).copy(alarm.fake.file(Names::defaultSound)));
    alarm.startStop();
    alarm.tickAt(QTime(9, 0, 1));
    QVERIFY(!alarm.running());
    QCOMPARE(alarm.opened().last(), Names::defaultSound);
    QVERIFY(view.faces.isEmpty());
    alarm.schedule.setCountdownView(nullptr);
}

void TestLastMinute::targetMovedIntoThePast_data() {
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QTime>("slip"); // when the date picker slips a day back
    QTest::addColumn<QTime>("next"); // the tick after
    QTest::addColumn<bool>("countsDown");
    // Target 23:55:55; the count from 23:54:55 with the box ticked.
    QTest::newRow("count not shown yet: a minute first")
        << true << QTime(23, 54, 30) << QTime(23, 54, 31) << true;
    QTest::newRow("count at 25 s: a minute first")
        << true << QTime(23, 55, 30) << QTime(23, 55, 31) << true;
    QTest::newRow("warning box unticked: at once")
        << false << QTime(23, 54, 30) << QTime(23, 54, 31) << false;
    // No slip: a tick that comes late, the count in its last seconds.
    QTest::newRow("a late tick at the target: at once")
        << true << QTime() << QTime(23, 55, 57) << false;
}

void TestLastMinute::targetMovedIntoThePast() {
    // The user who asked to be warned never sees the machine go off before
    // the count has run down.
    QFETCH(bool, warning);
    QFETCH(QTime, slip);
    QFETCH(QTime, next);
    QFETCH(bool, countsDown);
    Rig r(QTime(23, 54, 20), warning);
    r.start();
    r.ticks(QTime(23, 54, 21), slip.isValid() ? slip : QTime(23, 55, 52));
    if (slip.isValid())
        r.controls.date = kToday.addDays(-1);
    r.ticks(next, next);
    QCOMPARE(r.running(), countsDown);
    QCOMPARE(r.fake.power.requests.size(), countsDown ? 0 : 1);
    if (!countsDown)
        return;
    const QDateTime deadline = QDateTime(kToday, next.addSecs(60)).addMSecs(3);
    QCOMPARE(*r.schedule.lastMinute().countdown(),
             (CountdownFace{60, deadline, Texts::countdownPast(), QString(), QString()}));
    r.ticks(next.addSecs(1), next.addSecs(60));
    QCOMPARE(r.fake.power.requests.size(), 1);
}

void TestLastMinute::sleepThroughTheTarget_data() {
    QTest::addColumn<QString>("how"); // "signal" (logind), "gap" (the ticks)
    QTest::addColumn<QTime>("wake");  // on 2026-12-13 when after midnight
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("countsDown"); // else powers off or runs on as before
    QTest::addColumn<bool>("powersOff");
    const QTime morning(7, 30, 0);
    QTest::newRow("woken by logind, target passed") << "signal" << morning << true << true << false;
    QTest::newRow("ticks 8 hours apart, target passed")
        << "gap" << morning << true << true << false;
    QTest::newRow("target passed, warning box unticked")
        << "gap" << morning << false << true << false;
    QTest::newRow("woken before the target")
        << "signal" << QTime(23, 55, 30) << false << false << false;
    // A minute between ticks is not sleep: the target acts as before.
    QTest::newRow("ticks 60 s apart") << "gap" << QTime(23, 56, 0) << false << false << true;
    QTest::newRow("ticks 61 s apart") << "gap" << QTime(23, 56, 1) << false << true << false;
}

void TestLastMinute::sleepThroughTheTarget() {
    QFETCH(QString, how);
    QFETCH(QTime, wake);
    QFETCH(bool, warning);
    QFETCH(bool, countsDown);
    QFETCH(bool, powersOff);
    Rig r(QTime(23, 54, 0), warning);
    r.start();
    r.ticks(QTime(23, 54, 1), QTime(23, 55, 0));
    const int beeps = r.fake.beep.beeps;
    const QDate day = wake < QTime(12, 0) ? kToday.addDays(1) : kToday;
    r.fake.clock.set(QDateTime(day, wake));
    if (how == u"signal") {
        r.fake.power.sleep(true);
        r.fake.power.sleep(false);
    } else {
        r.tick();
    }
    r.deliver();
    QCOMPARE(r.fake.power.requests.size(), powersOff ? 1 : 0);
    QCOMPARE(r.running(), !powersOff);
    if (!countsDown) {
        if (!warning && !powersOff)
            QVERIFY(!r.view.open);
        return;
    }
    QCOMPARE(*r.schedule.lastMinute().countdown(),
             (CountdownFace{60, QDateTime(day, wake).addSecs(60), Texts::countdownSlept(),
                            QString(), QString()}));
    QVERIFY(r.view.open);
    QCOMPARE(r.fake.beep.beeps, beeps);
    r.ticks(wake.addSecs(1), wake.addSecs(59), day);
    QVERIFY(r.fake.power.requests.isEmpty());
    r.ticks(wake.addSecs(60), wake.addSecs(60), day);
    QCOMPARE(r.fake.power.requests.size(), 1);
    QVERIFY(!r.view.open);
}

void TestLastMinute::waitsForABlockLock() {
    Rig r(QTime(23, 55, 0));
    r.lock();
    r.start();
    r.ticks(QTime(23, 55, 1), QTime(23, 55, 55));
    // Never forced: the run waits, named in the window, the tip and the
    // status.
    QVERIFY(r.fake.power.requests.isEmpty());
    QVERIFY(r.running());
    QCOMPARE(r.schedule.powerOffRequest().blockers().size(), 1);
    QCOMPARE(r.schedule.powerOffRequest().blockers()[0].who, QStringLiteral("套件更新"));
    QCOMPARE(r.schedule.lastMinute().countdown()->waitingFor,
             QStringLiteral("「套件更新」: 正在安裝更新"));
    QVERIFY(r.view.open);
    QCOMPARE(r.schedule.statusTip(), QStringLiteral("定時關機程式 關機 等待「套件更新」"));
    const int calls = r.fake.power.listCalls;
    // Asked again every ten seconds, not every tick.
    r.ticks(QTime(23, 55, 56), QTime(23, 56, 4));
    QCOMPARE(r.fake.power.listCalls, calls);
    r.ticks(QTime(23, 56, 5), QTime(23, 56, 5));
    QCOMPARE(r.fake.power.listCalls, calls + 1);
    QVERIFY(r.fake.power.requests.isEmpty());

    // The lock goes; logind says so: the power-off comes at once, once.
    r.fake.power.inhibitors.removeLast();
    r.fake.power.inhibitorsChanged();
    r.deliver();
    QCOMPARE(r.fake.power.requests.size(), 1);
    QVERIFY(!r.running());
    QVERIFY(!r.view.open);
    QVERIFY(r.schedule.powerOffRequest().blockers().isEmpty());
    r.ticks(QTime(23, 56, 6), QTime(23, 56, 20));
    QCOMPARE(r.fake.power.requests.size(), 1);

    // Without a signal, the next check finds the lock gone.
    Rig q(QTime(23, 55, 50), false);
    q.lock();
    q.start();
    q.ticks(QTime(23, 55, 51), QTime(23, 56, 0));
    QVERIFY(q.fake.power.requests.isEmpty());
    // The wait shows even where the count did not.
    QVERIFY(q.view.open);
    QCOMPARE(q.schedule.lastMinute().countdown()->waitingFor,
             QStringLiteral("「套件更新」: 正在安裝更新"));
    q.fake.power.inhibitors.clear();
    q.ticks(QTime(23, 56, 1), QTime(23, 56, 4));
    QVERIFY(q.fake.power.requests.isEmpty());
    q.ticks(QTime(23, 56, 5), QTime(23, 56, 5));
    QCOMPARE(q.fake.power.requests.size(), 1);

    // Locks that cannot be listed leave the decision to the system.
    Rig u(QTime(23, 55, 50), false);
    u.fake.power.inhibitorsUnknown = true;
    u.start();
    u.ticks(QTime(23, 55, 51), QTime(23, 55, 55));
    QCOMPARE(u.fake.power.requests.size(), 1);
}

void TestLastMinute::waitsForLogindsBlockLock() {
    // The real path to logind, on a private system bus with a mock logind;
    // time moves by the fake clock, the answers come over the bus.
    const QString login = QStringLiteral("org.freedesktop.login1");
    const QString path = QStringLiteral("/org/freedesktop/login1");
    PrivateBus bus(PrivateBus::Type::System);
    QVERIFY2(bus.isUp(), "private dbus-daemon did not start");
    QVERIFY2(
        bus.startMock({QStringLiteral("--system"), QStringLiteral("-t"), QStringLiteral("logind")},
                      login),
        "dbusmock logind did not start");
    LogindPower logind(bus.connection());
    FakePlatform fake;
    const Platform platform = fake.platform(logind);
    FakeControls controls;
    controls.shutdown = true;
    AlarmSequence alarm(platform, controls);
    UnsavedWork unsaved(fake.clock, fake.dialogs, fake.file(Names::unsavedLogFile));
    ShutdownSchedule schedule(platform, controls, alarm, unsaved);
    DateSeparator dates;
    auto powerOffs = [&] {
        int n = 0;
        for (const MockCall& call : mockCalls(bus.connection(), login, path))
            n += call.method == u"PowerOff";
        return n;
    };
    auto tickAt = [&](QTime t) {
        fake.clock.set(QDateTime(kToday, t));
        ErrorReport::run(fake.dialogs, [&] { schedule.tick(dates); });
    };
    // A look of our own at the locks: logind answers in turn, so once it is
    // answered the schedule has had every answer to what it asked before,
    // and logind has every request the schedule made on them.
    auto settled = [&] {
        bool answered = false;
        logind.listInhibitors([&](const std::optional<QList<Inhibitor>>&) { answered = true; });
        return QTest::qWaitFor([&] { return answered; }, 10000);
    };

    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        login, path, QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    inhibit.setArguments({QStringLiteral("shutdown"), QStringLiteral("套件更新"),
                          QStringLiteral("正在安裝更新"), QStringLiteral("block")});
    auto lock = std::make_unique<QDBusMessage>(bus.connection().call(inhibit, QDBus::Block, 10000));
    QCOMPARE(lock->type(), QDBusMessage::ReplyMessage);

    fake.clock.set(QDateTime(kToday, QTime(23, 55, 50)));
    ErrorReport::run(fake.dialogs, [&] { schedule.startStop(); });
    tickAt(QTime(23, 55, 55));
    QTRY_COMPARE_WITH_TIMEOUT(schedule.powerOffRequest().blockers().size(), 1, 10000);
    QCOMPARE(schedule.powerOffRequest().blockers()[0].who, QStringLiteral("套件更新"));
    // Asked again ten seconds on: still held.
    tickAt(QTime(23, 56, 5));
    QVERIFY(settled());
    QVERIFY(schedule.isRunning());
    QCOMPARE(powerOffs(), 0);

    // The package manager ends; the next look finds no lock.
    lock.reset();
    auto unlocked = [&] {
        std::optional<bool> none;
        logind.listInhibitors([&](const std::optional<QList<Inhibitor>>& locks) {
            none = locks && locks->isEmpty();
        });
        return QTest::qWaitFor([&] { return none.has_value(); }, 10000) && *none;
    };
    QTRY_VERIFY_WITH_TIMEOUT(unlocked(), 10000);
    tickAt(QTime(23, 56, 10));
    QVERIFY(settled());
    QCOMPARE(powerOffs(), 0);
    tickAt(QTime(23, 56, 15));
    QTRY_COMPARE_WITH_TIMEOUT(powerOffs(), 1, 10000);
    QVERIFY(!schedule.isRunning());
    QVERIFY(settled());
    QCOMPARE(powerOffs(), 1);
    QVERIFY(fake.dialogs.shown.isEmpty());
}

void TestLastMinute::waitEndsWithTheRun_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("停止") << "stop";
    QTest::newRow("取消關機") << "cancel";
    QTest::newRow("延後 10 分鐘") << "postpone";
}

void TestLastMinute::waitEndsWithTheRun() {
    QFETCH(QString, end);
    Rig r(QTime(23, 55, 0));
    r.lock();
    r.start();
    r.ticks(QTime(23, 55, 1), QTime(23, 56, 0));
    QVERIFY(!r.schedule.powerOffRequest().blockers().isEmpty());
    // A check on its way when the wait ends finds nothing to do.
    r.fake.power.holdInhibitors = true;
    r.ticks(QTime(23, 56, 1), QTime(23, 56, 5));
    if (end == u"stop")
        r.startStop();
    if (end == u"cancel")
        r.schedule.cancelShutdown();
    if (end == u"postpone")
        QVERIFY(r.schedule.postpone(10));
    QVERIFY(r.schedule.powerOffRequest().blockers().isEmpty());
    QVERIFY(!r.view.open);
    r.fake.power.inhibitors.clear();
    r.fake.power.answerInhibitors();
    r.fake.power.holdInhibitors = false;
    r.deliver();
    r.ticks(QTime(23, 56, 6), QTime(23, 56, 30));
    QVERIFY(r.fake.power.requests.isEmpty());
    QCOMPARE(r.running(), end == u"postpone");
}

void TestLastMinute::startWarnsWhenPowerOffWillNotSimplyHappen_data() {
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("lead"); // empty: nothing said
    QTest::addColumn<bool>("interactive");
    QTest::newRow("yes") << true << "yes"
                         << "" << false;
    QTest::newRow("challenge") << true << "challenge" << Texts::powerCheckChallenge() << true;
    QTest::newRow("no") << true << "no" << Texts::powerCheckNo() << false;
    QTest::newRow("na") << true << "na" << Texts::powerCheckNa() << false;
    QTest::newRow("logind not there") << false << "" << Texts::powerCheckUnknown() << false;
}

void TestLastMinute::startWarnsWhenPowerOffWillNotSimplyHappen() {
    QFETCH(bool, asked);
    QFETCH(QString, answer);
    QFETCH(QString, lead);
    QFETCH(bool, interactive);
    Rig r(QTime(23, 0, 0), false);
    const QString error = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown: gone");
    r.fake.power.permission =
        asked ? PowerPermission::answered(answer)
              : PowerPermission::notAsked(error, "org.freedesktop.DBus.Error.ServiceUnknown");
    r.lock();
    r.start();
    // The run starts all the same.
    QVERIFY(r.running());
    QCOMPARE(r.fake.power.canPowerOffCalls, 1);
    if (lead.isEmpty()) {
        QVERIFY(r.fake.dialogs.shown.isEmpty());
    } else {
        const QStringList notices = r.fake.dialogs.notices();
        QCOMPARE(notices.size(), 1);
        // A Chinese sentence first, who blocks, then the system's own words.
        QVERIFY2(notices[0].startsWith(lead + QStringLiteral("\r\n") + Texts::powerCheckRuns()),
                 qPrintable(notices[0]));
        QVERIFY(notices[0].contains(QStringLiteral("「套件更新」: 正在安裝更新")));
        QVERIFY(!notices[0].contains(QStringLiteral("別睡")));
        QVERIFY2(notices[0].endsWith(asked ? QStringLiteral("CanPowerOff = ") + answer : error),
                 qPrintable(notices[0]));
    }
    r.fake.power.inhibitors.clear();
    r.fake.dialogs.clear();
    // At the target a user who must type a password may be there to type it.
    r.ticks(QTime(23, 55, 50), QTime(23, 55, 55));
    QCOMPARE(r.fake.power.requests.size(), 1);
    QCOMPARE(r.fake.power.requests[0].interactive, interactive);

    // An alarm asks nothing.
    ScheduleRig alarm;
    alarm.fake.power.permission = PowerPermission::answered(QStringLiteral("no"));
    alarm.armAlarm();
    alarm.deliver();
    QCOMPARE(alarm.fake.power.canPowerOffCalls, 0);
}

void TestLastMinute::tipText_data() {
    using Mode = StatusFacts::Mode;
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<QStringList>("waitingFor");
    QTest::addColumn<QString>("playing");
    QTest::addColumn<QString>("tip");
    const QStringList none;
    QTest::newRow("nothing in play") << int(Mode::None) << 0 << none << ""
                                     << "定時關機程式";
    QTest::newRow("shutdown, hours left") << int(Mode::Shutdown) << 3720 << none << ""
                                          << "定時關機程式 關機 12/24 23:30 剩 1:02";
    QTest::newRow("a second into a minute rounds up") << int(Mode::Shutdown) << 3721 << none << ""
                                                      << "定時關機程式 關機 12/24 23:30 剩 1:03";
    QTest::newRow("61 seconds") << int(Mode::Shutdown) << 61 << none << ""
                                << "定時關機程式 關機 12/24 23:30 剩 0:02";
    QTest::newRow("the last minute, in seconds") << int(Mode::Shutdown) << 60 << none << ""
                                                 << "定時關機程式 關機 12/24 23:30 剩 60 秒";
    QTest::newRow("past") << int(Mode::Shutdown) << -5 << none << ""
                          << "定時關機程式 關機 12/24 23:30 剩 0 秒";
    QTest::newRow("days left") << int(Mode::Alarm) << 3 * 86400 << none << ""
                               << "定時關機程式 鬧鐘 12/24 23:30 剩 72:00";
    QTest::newRow("waiting") << int(Mode::Shutdown) << 0 << QStringList{"套件更新"} << ""
                             << "定時關機程式 關機 等待「套件更新」";
    QTest::newRow("waiting for two")
        << int(Mode::Shutdown) << 0 << QStringList{"套件更新", "燒錄"} << ""
        << "定時關機程式 關機 等待「套件更新」等";
    QTest::newRow("music plays") << int(Mode::None) << 0 << none << "wake up.mp3"
                                 << "定時關機程式 播放 wake up.mp3";
    QTest::newRow("a bar would end the tip") << int(Mode::None) << 0 << none << "a|b.mp3"
                                             << "定時關機程式 播放 a｜b.mp3";
    // A right-to-left override would show the whole tip reversed.
    QTest::newRow("bidirectional formatting")
        << int(Mode::Shutdown) << 0 << QStringList{"\u202E\u2067apt\u2069\u200F"}
        << "a\u202Ab\nc.mp3"
        << "定時關機程式 關機 等待「apt」 播放 ab c.mp3";
    QTest::newRow("a long name is shortened")
        << int(Mode::None) << 0 << none << "一二三四五六七八九十一二三四五六七八九十.mp3"
        << "定時關機程式 播放 一二三四五六七八九十一…";
    QTest::newRow("little room for the music")
        << int(Mode::Shutdown) << 3720 << QStringList() << "晨光.mp3"
        << "定時關機程式 關機 12/24 23:30 剩 1:02 播放 晨光…";
}

void TestLastMinute::tipText() {
    QFETCH(int, mode);
    QFETCH(int, secondsLeft);
    QFETCH(QStringList, waitingFor);
    QFETCH(QString, playing);
    QFETCH(QString, tip);
    const QDateTime at(QDate(2026, 12, 24), QTime(23, 30, 0));
    StatusFacts facts;
    facts.mode = StatusFacts::Mode(mode);
    facts.at = at;
    facts.waitingFor = waitingFor;
    facts.playing = playing;
    const QString text = StatusTip::text(facts, at.addSecs(-secondsLeft));
    QCOMPARE(text, tip);
    // Within the tip's length, which the icon would otherwise cut.
    QVERIFY(text.toUtf8().size() <= TAnimTrayIcon::kTipBytes);
    QCOMPARE(TAnimTrayIcon::shortHint(text), text);
}

void TestLastMinute::tipChangesOncePerMinuteThenEverySecond() {
    Rig r(QTime(23, 50, 50), false);
    r.start();
    QStringList tips{r.schedule.statusTip()};
    QObject::connect(&r.schedule, &ShutdownSchedule::changed, [&] {
        if (tips.last() != r.schedule.statusTip())
            tips << r.schedule.statusTip();
    });
    r.ticks(QTime(23, 50, 51), QTime(23, 55, 54));
    // 0:06 at the start, then 0:05 ... 0:02, then 60 ... 1 seconds.
    QCOMPARE(tips.first(), QStringLiteral("定時關機程式 關機 12/12 23:55 剩 0:06"));
    QCOMPARE(tips.size(), 5 + 60);
    QCOMPARE(tips.last(), QStringLiteral("定時關機程式 關機 12/12 23:55 剩 1 秒"));
    r.ticks(QTime(23, 55, 55), QTime(23, 55, 55));
    QCOMPARE(r.schedule.statusTip(), Texts::appTitle());
}

QTEST_GUILESS_MAIN(TestLastMinute)
#include "tst_lastminute.moc"
