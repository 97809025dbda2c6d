// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "ScheduleRig.h"
#include "core/AppError.h"
#include "core/DateText.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "notes/Notebook.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"

#include <QDir>
#include <QtTest>

namespace {
const QDate kToday(2026, 12, 12);

// Shutdown mode with the warning box ticked, started; the target 23:55:55.
void armWarning(ScheduleRig& r) {
    r.controls.shutdown = true;
    r.controls.warning = true;
    r.startStop();
}
using Look = std::optional<TransportLook>;
} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startAndStopNeedAMode();
    void startStopReadsThePlaylist();
    void shutdownTick_data();
    void shutdownTick();
    void tickReadsControlsAfresh();
    void tickReadsTheClockOnce_data();
    void tickReadsTheClockOnce();
    void alarmModeNeverPowersOff();
    void unreadablePlaylistAtTargetStillPowersOffOnce();
    void powerOffRefusalIsReported_data();
    void powerOffRefusalIsReported();
    void stopIsForGood_data();
    void stopIsForGood();
    void pauseWhileTheScheduleRepeats();
    void tickPushesTheRepeatSetting();
    void alarmSingleFile_data();
    void alarmSingleFile();
    void alarmPlaysThePlayersFile();
    void alarmList_data();
    void alarmList();
    void alarmNeverEndsInSilence_data();
    void alarmNeverEndsInSilence();
    void unreadablePlaylistAtShutdownTarget();
    void warning_data();
    void warning();
    void pastTargetGetsTheCountNotTheWarning();
    void warningOncePerRun();
    void postponeMovesTheTargetAndWarnsAgain();
    void warningNeedsItsBox();
    void warningGapsFromTheWindow_data();
    void warningGapsFromTheWindow();
    void warningWithNoRoomIsNotRetried();
    void powerOffSavesUnsavedWorkFirst();
    void unsavedNotesOutliveThePowerOff();
    void unsavedWorkThatCannotBeSaved_data();
    void unsavedWorkThatCannotBeSaved();
};

void TestSchedule::startAndStopNeedAMode() {
    ScheduleRig r;
    r.alarm.PlayIndex = 3;
    r.startStop();
    QCOMPARE(r.fake.dialogs.notices(), QStringList{Texts::noModeTicked()});
    QVERIFY(!r.running());
    QCOMPARE(r.alarm.PlayIndex, 3);

    r.controls.shutdown = true;
    r.startStop();
    QVERIFY(r.running());
    QVERIFY(r.controls.captionRunning);
    QCOMPARE(r.alarm.PlayIndex, 0);

    // With the mode box unticked during the run, Stop is refused and the
    // schedule keeps running idle.
    r.controls.shutdown = false;
    r.startStop();
    QVERIFY(r.running());
    QCOMPARE(r.fake.dialogs.notices().size(), 2);
    r.tickAt(QTime(23, 59, 0));
    QVERIFY(r.running());
    QVERIFY(r.fake.power.requests.isEmpty());

    r.controls.alarm = true;
    r.startStop();
    QVERIFY(!r.running());
    QVERIFY(!r.controls.captionRunning);
}

void TestSchedule::startStopReadsThePlaylist() {
    ScheduleRig r;
    r.controls.alarm = true;
    r.controls.list = true;
    r.alarm.PlayList = {QStringLiteral("stale")};
    r.alarm.PlayIndex = 2;
    r.startStop();
    QCOMPARE(r.fake.dialogs.notices(), QStringList{"沒有音樂清單檔案或者清單檔案錯誤"});
    QVERIFY(!r.running());
    QVERIFY(r.alarm.PlayList.isEmpty());
    QCOMPARE(r.alarm.PlayIndex, 2);
    QVERIFY(!QFileInfo::exists(r.playlistPath()));

    r.playlist({});
    r.startStop();
    QVERIFY(!r.running());
    QCOMPARE(r.fake.dialogs.notices().size(), 2);

    const QString a = r.music(QStringLiteral("a.mp3"));
    r.playlist({a});
    r.startStop();
    QVERIFY(r.running());
    QCOMPARE(r.alarm.PlayList, QStringList{a});
    QCOMPARE(r.alarm.PlayIndex, 0);
    // Stopping reads it again; the list saved meanwhile is the one in force.
    r.playlist({a, a});
    r.startStop();
    QVERIFY(!r.running());
    QCOMPARE(r.alarm.PlayList.size(), 2);
    QCOMPARE(r.fake.dialogs.notices().size(), 2);
}

void TestSchedule::shutdownTick_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("targetDays"); // the target's date from today
    QTest::addColumn<bool>("fires");
    QTest::newRow("a second early") << QTime(23, 55, 54, 999) << 0 << false;
    QTest::newRow("at the target second") << QTime(23, 55, 55, 2) << 0 << true;
    QTest::newRow("exactly at the target") << QTime(23, 55, 55, 0) << 0 << true;
    QTest::newRow("target moved a day back") << QTime(23, 55, 56) << -1 << true;
    QTest::newRow("target moved a day on") << QTime(23, 55, 56) << 1 << false;
}

void TestSchedule::shutdownTick() {
    QFETCH(QTime, now);
    QFETCH(int, targetDays);
    QFETCH(bool, fires);
    ScheduleRig r(QTime(23, 55, 30));
    r.controls.shutdown = true;
    r.startStop();
    QVERIFY(r.running());
    r.deliver();
    // The start asked whether the system would power off.
    QCOMPARE(r.fake.power.canPowerOffCalls, 1);
    r.dates.set(u'/');

    r.controls.date = kToday.addDays(targetDays);
    r.at(now);
    r.tick();
    QCOMPARE(r.dates.value(), QChar(u'-'));
    r.deliver();
    if (!fires) {
        QVERIFY(r.running());
        QVERIFY(r.fake.power.requests.isEmpty());
        QCOMPARE(r.fake.power.canPowerOffCalls, 1);
        return;
    }
    // The tick stopped the schedule, asked whether it may, then asked for a
    // forced power-off, once.
    QVERIFY(!r.running());
    QVERIFY(!r.controls.captionRunning);
    QCOMPARE(r.fake.power.canPowerOffCalls, 2);
    QCOMPARE(r.fake.power.requests.size(), 1);
    QCOMPARE(r.fake.power.requests[0].action, PowerAction::PowerOff);
    QCOMPARE(r.fake.power.requests[0].interactive, false);
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestSchedule::tickReadsControlsAfresh() {
    ScheduleRig r(QTime(10, 0, 0));
    r.controls.shutdown = true;
    r.controls.setTarget(10, 0, 30);
    r.startStop();
    r.tickAt(QTime(10, 0, 10));
    QVERIFY(r.fake.power.requests.isEmpty());
    // Moving the target while running takes effect at the next tick.
    r.controls.setTarget(10, 0, 5);
    r.tick();
    r.deliver();
    QCOMPARE(r.fake.power.requests.size(), 1);
    // A moved date does too.
    r.startStop();
    r.controls.date = kToday.addDays(1);
    r.tick();
    r.deliver();
    QCOMPARE(r.fake.power.requests.size(), 1);
}

void TestSchedule::tickReadsTheClockOnce_data() {
    QTest::addColumn<int>("msBefore"); // the tick's first read before the target
    for (const int ms : {1, 2, 3, 4, 5})
        QTest::addRow("%d ms before", ms) << ms;
}

void TestSchedule::tickReadsTheClockOnce() {
    // A clock that moves on at every read: a tick that crosses the target's
    // second still acts on one moment. Before the target the count shows
    // its last second; a power-off never comes without the count the user
    // asked for.
    QFETCH(int, msBefore);
    ScheduleRig r(QTime(23, 55, 50));
    r.controls.shutdown = true;
    r.startStop();
    r.tickAt(QTime(23, 55, 54));
    // The warning box ticked in the last second: nothing counted yet.
    r.controls.warning = true;
    r.at(QTime(23, 55, 55).addMSecs(-msBefore));
    r.fake.clock.advanceOnEveryRead(1);
    r.tick();
    r.fake.clock.advanceOnEveryRead(0);
    r.deliver();
    QVERIFY(r.fake.power.requests.isEmpty());
    QVERIFY(r.running());
    QVERIFY(r.schedule.lastMinute().countdown());
    QCOMPARE(r.schedule.lastMinute().countdown()->seconds, 1);
}

void TestSchedule::alarmModeNeverPowersOff() {
    ScheduleRig r(QTime(23, 0, 0));
    r.controls.alarm = true;
    r.startStop();
    r.tickAt(QTime(23, 56, 0));
    QVERIFY(r.fake.power.requests.isEmpty());
    QCOMPARE(r.fake.power.canPowerOffCalls, 0);
}

void TestSchedule::unreadablePlaylistAtTargetStillPowersOffOnce() {
    ScheduleRig r(QTime(23, 55, 0));
    r.playlist({QStringLiteral("/music/a.mp3")});
    r.controls.list = true;
    r.controls.shutdown = true;
    r.startStop();
    QVERIFY(r.running());
    QVERIFY(QFile::remove(r.playlistPath()));
    r.fake.power.result = {false, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied: no"),
                           QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")};

    r.tickAt(QTime(23, 56, 0));
    // The refused press says so once; the schedule ends and the power-off
    // is asked for once, its refusal reported once.
    QCOMPARE(r.fake.dialogs.notices().size(), 2);
    QCOMPARE(r.fake.dialogs.notices().first(), Texts::noPlaylist());
    QVERIFY(!r.running());
    QVERIFY(!r.controls.captionRunning);
    QCOMPARE(r.fake.power.requests.size(), 1);
}

void TestSchedule::powerOffRefusalIsReported_data() {
    QTest::addColumn<QString>("errorName");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("permissionFirst");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("mentions");
    const QString deniedName = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    const QString denied = deniedName + QStringLiteral(": Permission denied");
    const QString unknownName = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");
    const QString unknown = unknownName + QStringLiteral(": The name is not activatable");
    const QString passwordName =
        QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired");
    // logind answers the two calls in either order; the report is the same.
    for (const bool first : {true, false}) {
        const char* order = first ? ", permission first" : ", refusal first";
        QTest::addRow("refused%s", order)
            << deniedName << denied << true << "no" << first << false << Texts::powerNotAllowed()
            << QStringList{"Permission denied", "CanPowerOff = no"};
        QTest::addRow("no logind%s", order)
            << unknownName << unknown << false << "" << first << false
            << Texts::powerNoLoginManager() << QStringList{"ServiceUnknown"};
        QTest::addRow("allowed but failed%s", order)
            << "org.freedesktop.login1.Error"
            << "org.freedesktop.login1.Error: busy" << true << "yes" << first << false
            << Texts::powerRefusedBySystem() << QStringList{"busy", "CanPowerOff = yes"};
        QTest::addRow("needs a password%s", order)
            << passwordName << passwordName + ": Interactive authentication required." << true
            << "challenge" << first << false << Texts::powerNeedsPassword()
            << QStringList{passwordName, "CanPowerOff = challenge"};
        // A lock taken between the look before the request and the request.
        QTest::addRow("a lock named%s", order)
            << deniedName << denied << true << "no" << first << true << Texts::powerNotAllowed()
            << QStringList{"下列程式正在阻止關機:\r\n「燒錄」: 正在燒錄光碟", "Permission denied"};
    }
}

void TestSchedule::powerOffRefusalIsReported() {
    QFETCH(QString, errorName);
    QFETCH(QString, error);
    QFETCH(bool, asked);
    QFETCH(QString, answer);
    QFETCH(bool, permissionFirst);
    QFETCH(bool, locked);
    QFETCH(QString, reason);
    QFETCH(QStringList, mentions);
    ScheduleRig r(QTime(23, 55, 0));
    r.fake.power.result = {false, error, errorName};
    r.fake.power.permission =
        asked ? PowerPermission::answered(answer) : PowerPermission::notAsked(error, errorName);
    r.controls.shutdown = true;
    r.startStop();
    r.deliver();
    r.fake.dialogs.clear();
    r.fake.power.holdAnswers = true;
    r.tickAt(QTime(23, 56, 0));
    if (locked)
        r.fake.power.inhibitors = {{"shutdown", "燒錄", "正在燒錄光碟", "block", 1000, 77}};
    QVERIFY(!r.running());
    QVERIFY(r.fake.dialogs.notices().isEmpty());
    if (permissionFirst) {
        r.fake.power.answerCanPowerOff();
        r.deliver();
        QVERIFY(r.fake.dialogs.notices().isEmpty());
        r.fake.power.answerRequests();
    } else {
        r.fake.power.answerRequests();
        r.deliver();
        QVERIFY(r.fake.dialogs.notices().isEmpty());
        r.fake.power.answerCanPowerOff();
    }
    r.deliver();
    const QStringList notices = r.fake.dialogs.notices();
    QCOMPARE(notices.size(), 1);
    // Chinese first: what happened, and why in one sentence; the system's
    // own words after.
    const QString lead =
        QStringLiteral("無法關機, 電腦沒有關閉!!\r\n定時關機已經停止。\r\n\r\n原因: ");
    QVERIFY2(notices[0].startsWith(lead + reason), qPrintable(notices[0]));
    QVERIFY(notices[0].indexOf(error) > notices[0].indexOf(reason));
    for (const QString& part : mentions)
        QVERIFY2(notices[0].contains(part), qPrintable(notices[0]));
    if (!asked)
        QVERIFY2(!notices[0].contains(QStringLiteral("CanPowerOff")), qPrintable(notices[0]));
    QCOMPARE(r.fake.power.requests.size(), 1);
}

void TestSchedule::stopIsForGood_data() {
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("scheduleRunning");
    QTest::newRow("single file") << false << false;
    QTest::newRow("list") << true << false;
    // Every tick asks the player for a notification of its next command; the
    // stop's own completion must not start the music again.
    QTest::newRow("single file, schedule running") << false << true;
    QTest::newRow("list, schedule running") << true << true;
}

void TestSchedule::stopIsForGood() {
    QFETCH(bool, listMode);
    QFETCH(bool, scheduleRunning);
    ScheduleRig r;
    r.playlist({r.music(QStringLiteral("a.mp3")), r.music(QStringLiteral("b.mp3"))});
    r.controls.list = listMode;
    r.chooseFile(r.music(QStringLiteral("c.mp3")));
    r.run(&AlarmSequence::play);
    r.deliver();
    if (scheduleRunning) {
        r.armAlarm();
        QVERIFY(r.running());
        r.tickAt(QTime(12, 0, 10));
    }
    const int opens = int(r.opened().size());
    r.run(&AlarmSequence::stop);
    r.deliver();
    r.fake.media.finish();
    r.deliver();
    QVERIFY(!r.alarm.MediaPlayer1->isOpen());
    QCOMPARE(r.opened().size(), opens);
    QCOMPARE(r.fake.media.calls.last(), QStringLiteral("close"));
    QCOMPARE(r.controls.look, Look(TransportLook::Stopped));
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestSchedule::pauseWhileTheScheduleRepeats() {
    // The tick's request goes to the pause, whose completion plays again: a
    // single file resumes at once while the schedule runs with repeat.
    ScheduleRig r;
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.run(&AlarmSequence::play);
    r.armAlarm();
    r.tickAt(QTime(12, 0, 10));
    r.run(&AlarmSequence::pauseOrResume);
    QCOMPARE(r.mode(), MediaDevice::Mode::Paused);
    r.deliver();
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.fake.dialogs.shown.size(), 1); // the file dialog only
}

void TestSchedule::tickPushesTheRepeatSetting() {
    ScheduleRig r;
    r.armAlarm();
    r.controls.repeating = false;
    r.tickAt(QTime(12, 0, 1));
    TMediaPlayer& player = *r.alarm.MediaPlayer1;
    QVERIFY(!player.AutoRewind);
    // A false request: the next play will not report its end.
    player.FileName = r.music(QStringLiteral("a.mp3"));
    player.Open();
    player.Play();
    r.finish();
    QCOMPARE(r.plays(), 1);

    r.controls.repeating = true;
    r.tickAt(QTime(12, 0, 2));
    QVERIFY(player.AutoRewind);
    // A true request: the open reports, and the single-file part plays.
    player.Open();
    r.deliver();
    QCOMPARE(r.plays(), 2);
    QVERIFY(r.running());
}

void TestSchedule::alarmSingleFile_data() {
    QTest::addColumn<QString>("source"); // chosen, default, none
    QTest::addColumn<bool>("repeat");
    QTest::newRow("chosen file, repeat") << "chosen" << true;
    QTest::newRow("chosen file, once") << "chosen" << false;
    QTest::newRow("default sound, repeat") << "default" << true;
    QTest::newRow("default sound, once") << "default" << false;
    QTest::newRow("no sound at all") << "none" << true;
}

void TestSchedule::alarmSingleFile() {
    QFETCH(QString, source);
    QFETCH(bool, repeat);
    ScheduleRig r;
    r.controls.repeating = repeat;
    if (source == u"chosen")
        r.chooseFile(r.music(QStringLiteral("wake.mp3")));
    if (source == u"default")
        QVERIFY(
            QFile(r.music(QStringLiteral("x"))).copy(r.fake.file(QStringLiteral("default.wma"))));
    r.controls.fileName = QStringLiteral("earlier");
    r.armAlarm();
    r.fake.dialogs.clear();

    r.tickAt(QTime(12, 0, 29));
    QVERIFY(r.running());
    QCOMPARE(r.opened().size(), source == u"chosen" ? 1 : 0);
    r.tickAt(QTime(12, 0, 30));
    QVERIFY(!r.running());
    QVERIFY(!r.controls.captionRunning);
    // The status bar names what really sounds.
    QCOMPARE(r.controls.fileName,
             source == u"none" ? QStringLiteral("系統鬧鐘聲") : QStringLiteral("earlier"));
    if (source == u"none") {
        // Said, and the desktop's alarm sound rings: never silence.
        QCOMPARE(r.fake.dialogs.notices(), QStringList{"沒有音樂檔喔!!"});
        QCOMPARE(r.opened(), QStringList{"default.wma"});
        QVERIFY(r.fake.alarmTone.sounding);
        return;
    }
    QVERIFY(r.fake.dialogs.shown.isEmpty());
    QCOMPARE(r.opened().last(), source == u"chosen" ? "wake.mp3" : "default.wma");
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.controls.look, Look(TransportLook::Playing));
    // With repeat the open reported at once and the notify played on; then
    // every end starts the file again. Without, the end is reported and the
    // notify's play at the end of the file is empty: no sound, no report.
    const int plays = r.plays();
    QCOMPARE(plays, repeat ? 2 : 1);
    r.finish();
    r.finish();
    QCOMPARE(r.plays(), repeat ? plays + 2 : plays);
    QCOMPARE(r.mode(), repeat ? MediaDevice::Mode::Playing : MediaDevice::Mode::Stopped);
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestSchedule::alarmPlaysThePlayersFile() {
    // The chosen file's existence is tested, but the player's file plays: the
    // list entry played last.
    ScheduleRig r;
    r.chooseFile(r.music(QStringLiteral("chosen.mp3")));
    r.playlist({r.music(QStringLiteral("listed.mp3"))});
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    r.run(&AlarmSequence::stop);
    r.controls.list = false;
    r.armAlarm();
    r.tickAt(QTime(12, 0, 31));
    QCOMPARE(r.opened().last(), QStringLiteral("listed.mp3"));
    QCOMPARE(r.controls.look, Look(TransportLook::Playing));
}

void TestSchedule::alarmList_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("panelAfterFirstEnd");
    // Without repeat nothing reports the open: entry 0 plays in full, then
    // again from the walk, which goes on from there.
    QTest::newRow("once") << false << QStringList{"a.mp3", "a.mp3", "b.mp3"} << "a.mp3";
    QTest::newRow("repeat") << true << QStringList{"a.mp3", "a.mp3", "b.mp3", "a.mp3",
                                                   "b.mp3", "a.mp3", "b.mp3"}
                            << "b.mp3";
}

void TestSchedule::alarmList() {
    QFETCH(bool, repeat);
    QFETCH(QStringList, played);
    QFETCH(QString, panelAfterFirstEnd);
    ScheduleRig r;
    r.controls.repeating = repeat;
    r.controls.list = true;
    r.playlist({r.music(QStringLiteral("a.mp3")), r.music(QStringLiteral("b.mp3"))});
    r.controls.fileName = QStringLiteral("earlier");
    r.armAlarm();
    QVERIFY(r.running());
    r.tickAt(QTime(12, 0, 30));
    QVERIFY(!r.running());
    QCOMPARE(r.controls.look, Look(TransportLook::Playing));
    QCOMPARE(r.controls.fileName, repeat ? QStringLiteral("a.mp3") : QStringLiteral("earlier"));
    r.finish();
    QCOMPARE(r.controls.fileName, panelAfterFirstEnd);
    for (int i = 0; i < 4; ++i)
        r.finish();
    QCOMPARE(r.opened(), played);
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestSchedule::alarmNeverEndsInSilence_data() {
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<bool>("defaultSound");
    QTest::addColumn<QString>("reason"); // in the notice; empty: no sound at all
    const QString noList = QStringLiteral("沒有音樂清單檔案或者清單檔案錯誤");
    for (const bool withDefault : {true, false}) {
        const char* tail = withDefault ? "" : ", no default sound";
        QTest::addRow("playlist gone%s", tail) << true << "gone" << withDefault << noList;
        QTest::addRow("playlist emptied%s", tail) << true << "empty" << withDefault << noList;
        QTest::addRow("no entry left%s", tail) << true << "no entry" << withDefault << noList;
        QTest::addRow("playlist is a folder%s", tail)
            << true << "folder" << withDefault << "無法開啟檔案";
        QTest::addRow("entry missing%s", tail) << true << "missing" << withDefault << "找不到檔案";
        QTest::addRow("entry not audio%s", tail)
            << true << "not audio" << withDefault << "unrecognized file format";
        QTest::addRow("chosen file not audio%s", tail)
            << false << "not audio" << withDefault << "unrecognized file format";
    }
}

void TestSchedule::alarmNeverEndsInSilence() {
    // The music the alarm would start cannot play: the default sound plays
    // instead and a notice, shown once the sound is on, says why. Ticks that
    // come while the notice is open change nothing.
    QFETCH(bool, listMode);
    QFETCH(QString, trouble);
    QFETCH(bool, defaultSound);
    QFETCH(QString, reason);
    ScheduleRig r;
    const QString a = r.music(QStringLiteral("a.mp3"));
    if (defaultSound)
        QVERIFY(QFile(a).copy(r.fake.file(QStringLiteral("default.wma"))));
    r.controls.list = listMode;
    r.playlist({a});
    if (!listMode)
        r.chooseFile(a);
    r.armAlarm();
    QVERIFY(r.running());
    const QString list = r.playlistPath();
    if (trouble == u"gone" || trouble == u"folder" || trouble == u"empty" || trouble == u"no entry")
        QVERIFY(QFile::remove(list));
    if (trouble == u"folder")
        QVERIFY(QDir().mkdir(list));
    if (trouble == u"empty" || trouble == u"no entry") {
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(trouble == u"empty" ? "" : "\r\nno marks\r\n");
    }
    if (trouble == u"missing")
        QVERIFY(QFile::remove(a));
    if (trouble == u"not audio")
        r.fake.media.failNextOpen(QStringLiteral("unrecognized file format"));

    int ticksWhileOpen = 0;
    MediaDevice::Mode modeWhileOpen = MediaDevice::Mode::Stopped;
    r.fake.dialogs.whileOpen = [&](const FakeDialogs::Shown&) {
        if (ticksWhileOpen > 0)
            return;
        modeWhileOpen = r.mode();
        for (int i = 0; i < 2; ++i) {
            ++ticksWhileOpen;
            r.fake.clock.advanceMs(1000);
            if (r.running())
                Q_EMIT r.schedule.Timer1->timeout();
        }
    };
    r.fake.media.calls.clear();
    r.at(QTime(12, 0, 30));
    Q_EMIT r.schedule.Timer1->timeout();
    r.deliver();
    QVERIFY(!r.running());
    QVERIFY(!r.controls.captionRunning);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    QVERIFY(ticksWhileOpen > 0);
    if (!defaultSound) {
        QCOMPARE(r.fake.dialogs.notices()[0], QStringLiteral("沒有音樂檔喔!!"));
        QCOMPARE(r.mode(), MediaDevice::Mode::Stopped);
        QVERIFY(r.fake.alarmTone.sounding);
        return;
    }
    QVERIFY2(r.fake.dialogs.notices()[0].contains(reason), qPrintable(r.fake.dialogs.notices()[0]));
    QCOMPARE(modeWhileOpen, MediaDevice::Mode::Playing);
    QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
    // It repeats as a single file does, the list aside.
    r.finish();
    r.finish();
    QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.controls.look, Look(TransportLook::Playing));
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
}

void TestSchedule::unreadablePlaylistAtShutdownTarget() {
    // A "Mlist.txt" that cannot be read at all: one error report, after the
    // power-off request, and no more ticks.
    ScheduleRig r(QTime(23, 55, 0));
    r.playlist({QStringLiteral("/music/a.mp3")});
    r.controls.list = true;
    r.controls.shutdown = true;
    r.startStop();
    QVERIFY(QFile::remove(r.playlistPath()));
    QVERIFY(QDir().mkdir(r.playlistPath()));
    int ticksWhileOpen = 0;
    r.fake.dialogs.whileOpen = [&](const FakeDialogs::Shown&) {
        if (ticksWhileOpen > 0)
            return;
        for (int i = 0; i < 3; ++i) {
            ++ticksWhileOpen;
            r.fake.clock.advanceMs(1000);
            if (r.running())
                Q_EMIT r.schedule.Timer1->timeout();
        }
    };
    r.at(QTime(23, 56, 0));
    Q_EMIT r.schedule.Timer1->timeout();
    r.deliver();
    QVERIFY(ticksWhileOpen > 0);
    QCOMPARE(r.fake.dialogs.errors().size(), 1);
    QVERIFY(r.fake.dialogs.errors()[0].startsWith(QStringLiteral("無法開啟檔案")));
    QVERIFY(!r.running());
    // Once at the start, once at the target.
    QCOMPARE(r.fake.power.canPowerOffCalls, 2);
    QCOMPARE(r.fake.power.requests.size(), 1);
}

void TestSchedule::warning_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("warns");
    // Target 23:55:55; the warning from 23:50:55 on.
    QTest::newRow("a second early") << QTime(23, 40, 0) << QTime(23, 50, 54) << false;
    QTest::newRow("at the warning second") << QTime(23, 40, 0) << QTime(23, 50, 55, 3) << true;
    QTest::newRow("less than five minutes ahead at the start")
        << QTime(23, 53, 0) << QTime(23, 53, 1) << true;
}

void TestSchedule::warning() {
    QFETCH(QTime, start);
    QFETCH(QTime, now);
    QFETCH(bool, warns);
    ScheduleRig r(start);
    armWarning(r);
    r.tickAt(now);
    TSlidePopUp& popup = *r.schedule.SlidePopUp1;
    QVERIFY(r.running());
    QVERIFY(r.fake.power.requests.isEmpty());
    if (!warns) {
        QCOMPARE(r.fake.beep.beeps, 0);
        QVERIFY(!r.schedule.warningShown());
        QVERIFY(r.popupViews.made.isEmpty());
        return;
    }
    QCOMPARE(r.fake.beep.beeps, 3);
    QVERIFY(r.schedule.warningShown());
    QCOMPARE(popup.PopupStartX, 39);
    QCOMPARE(popup.PopupStartY, 61);
    QCOMPARE(popup.Title, QStringLiteral("警告!!!    "));
    QCOMPARE(popup.Text, QStringLiteral("再五分鐘, 就要關機囉^^\""));
    QCOMPARE(popup.TimeOut, 5);
    QCOMPARE(r.popupViews.made.size(), 1);
    const SlidingPopup& shown = *popup.popups().constFirst();
    QCOMPARE(shown.Title, Texts::warningTitle());
    QCOMPARE(shown.TimeOut, 5);
    // The other settings keep the window's design.
    QCOMPARE(QSize(shown.FullWidth, shown.FullHeight), QSize(148, 121));
    QCOMPARE(popup.Options.toByte(), quint8(29));

    // Once: later ticks give no second warning.
    r.tickAt(now.addSecs(1));
    r.tickAt(QTime(23, 55, 0));
    QCOMPARE(r.fake.beep.beeps, 3);
    QCOMPARE(r.popupViews.made.size(), 1);
}

void TestSchedule::pastTargetGetsTheCountNotTheWarning() {
    // A target already past at the start no longer gives the warning and the
    // power-off in its first tick: the last minute's count stands for both.
    ScheduleRig r(QTime(23, 58, 0));
    armWarning(r);
    r.tickAt(QTime(23, 58, 1));
    QCOMPARE(r.fake.beep.beeps, 0);
    QVERIFY(r.popupViews.made.isEmpty());
    QVERIFY(r.fake.power.requests.isEmpty());
    QVERIFY(r.running());
    QCOMPARE(r.schedule.lastMinute().countdown()->seconds, 59);
}

void TestSchedule::warningOncePerRun() {
    ScheduleRig r(QTime(23, 51, 0));
    armWarning(r);
    r.tickAt(QTime(23, 51, 1));
    QCOMPARE(r.fake.beep.beeps, 3);
    // Once per run: later ticks of the same run stay quiet.
    r.tickAt(QTime(23, 51, 2));
    QCOMPARE(r.fake.beep.beeps, 3);
    // Stop, a later target, start again: the new run warns before its
    // power-off too.
    r.startStop();
    r.controls.setTarget(23, 58, 0);
    r.startStop();
    r.tickAt(QTime(23, 54, 0));
    QCOMPARE(r.fake.beep.beeps, 6);
    QCOMPARE(r.popupViews.made.size(), 2);
}

void TestSchedule::postponeMovesTheTargetAndWarnsAgain() {
    ScheduleRig r(QTime(23, 51, 0));
    armWarning(r);
    r.tickAt(QTime(23, 51, 1));
    QCOMPARE(r.fake.beep.beeps, 3);
    QVERIFY(r.schedule.postpone(10));
    QCOMPARE(r.schedule.target(), QDateTime(QDate(2026, 12, 13), QTime(0, 5, 55)));
    QVERIFY(r.running());
    // The old target passes quietly; five minutes before the new one the
    // warning comes again.
    r.tickAt(QTime(23, 55, 55));
    QVERIFY(r.fake.power.requests.isEmpty());
    QCOMPARE(r.fake.beep.beeps, 3);
    r.at(QTime(0, 0, 55), QDate(2026, 12, 13));
    r.tick();
    QCOMPARE(r.fake.beep.beeps, 6);

    // A target already past moves on from now; nothing runs, nothing moves.
    r.at(QTime(0, 10, 0), QDate(2026, 12, 13));
    QVERIFY(r.schedule.postpone(10));
    QCOMPARE(r.schedule.target(), QDateTime(QDate(2026, 12, 13), QTime(0, 20, 0)));
    r.startStop();
    QVERIFY(!r.schedule.postpone(10));
    QCOMPARE(r.schedule.target(), QDateTime(QDate(2026, 12, 13), QTime(0, 20, 0)));
}

void TestSchedule::warningNeedsItsBox() {
    // Alarm mode never warns.
    ScheduleRig alarm(QTime(23, 40, 0));
    alarm.controls.alarm = true;
    alarm.controls.warning = true;
    alarm.startStop();
    alarm.tickAt(QTime(23, 52, 0));
    QCOMPARE(alarm.fake.beep.beeps, 0);
    QVERIFY(alarm.popupViews.made.isEmpty());

    ScheduleRig r(QTime(23, 40, 0));
    r.controls.shutdown = true;
    r.startStop();
    r.tickAt(QTime(23, 52, 0));
    QCOMPARE(r.fake.beep.beeps, 0);
    QVERIFY(!r.schedule.warningShown());
    // Ticked again while the warning time is past: the next tick warns.
    r.controls.warning = true;
    r.tickAt(QTime(23, 52, 1));
    QCOMPARE(r.fake.beep.beeps, 3);
    QVERIFY(r.schedule.warningShown());
}

void TestSchedule::warningGapsFromTheWindow_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("gaps");
    QTest::newRow("designed") << QSize(227, 244) << QPoint(39, 61);
    QTest::newRow("narrow: toward zero") << QSize(141, 114) << QPoint(-3, -3);
    QTest::newRow("odd, positive") << QSize(150, 124) << QPoint(1, 1);
}

void TestSchedule::warningGapsFromTheWindow() {
    QFETCH(QSize, client);
    QFETCH(QPoint, gaps);
    ScheduleRig r(QTime(23, 51, 0));
    r.controls.client = client;
    armWarning(r);
    r.tickAt(QTime(23, 51, 1));
    const TSlidePopUp& popup = *r.schedule.SlidePopUp1;
    QCOMPARE(QPoint(popup.PopupStartX, popup.PopupStartY), gaps);
    // Used unchanged: the popup lies that far from the work area's corner.
    SlidingPopup& shown = *popup.popups().constFirst();
    while (shown.state() == SlidingPopup::State::SlidingIn)
        shown.tmrScrollTimer();
    const QRect bounds = static_cast<FakePopupView&>(shown.view()).bounds();
    QCOMPARE(bounds.topLeft(), QPoint(800 - 148 - gaps.x(), 570 - 121 - gaps.y()));
}

void TestSchedule::warningWithNoRoomIsNotRetried() {
    ScheduleRig r(QTime(23, 51, 0));
    TSlidePopUp& popup = *r.schedule.SlidePopUp1;
    // A stack already full to the top of the work area.
    popup.LastTaskbarEdge = 3;
    popup.PopupCount = 4;
    popup.CascadeOffset = 500;
    armWarning(r);
    r.tickAt(QTime(23, 51, 1));
    QCOMPARE(r.fake.beep.beeps, 3);
    QVERIFY(r.schedule.warningShown());
    QVERIFY(r.popupViews.made.isEmpty());
    r.tickAt(QTime(23, 51, 2));
    QCOMPARE(r.fake.beep.beeps, 3);
}

void TestSchedule::powerOffSavesUnsavedWorkFirst() {
    ScheduleRig r(QTime(23, 55, 0));
    r.controls.shutdown = true;
    r.startStop();
    qsizetype requestsAtSave = -1;
    r.pending.onSave = [&] { requestsAtSave = r.fake.power.requests.size(); };
    r.tickAt(QTime(23, 55, 54));
    QCOMPARE(r.pending.saves, 0);
    r.tickAt(QTime(23, 55, 55));
    // Saved once, before the power-off was asked for.
    QCOMPARE(r.pending.saves, 1);
    QCOMPARE(requestsAtSave, 0);
    QCOMPARE(r.fake.power.requests.size(), 1);
    // Alarm mode ends no session: nothing to save.
    ScheduleRig alarm(QTime(23, 55, 0));
    alarm.controls.alarm = true;
    alarm.startStop();
    alarm.tickAt(QTime(23, 55, 55));
    QCOMPARE(alarm.pending.saves, 0);
}

void TestSchedule::unsavedNotesOutliveThePowerOff() {
    ScheduleRig r(QTime(23, 55, 0));
    const QString notes = r.fake.file(Names::noteFile);
    const QString log = r.fake.file(Names::unsavedLogFile);
    Notebook notebook(notes);
    notebook.open();
    r.unsaved.add(notebook);
    // A note added and not saved while the schedule runs.
    Notebook::Entry entry = notebook.beginNew(QDate(2026, 12, 13));
    entry.title = QStringLiteral("明天");
    entry.content = QStringLiteral("開會");
    QVERIFY(!notebook.saveEntry(entry, DateTimeValue::fromQDateTime(r.fake.clock.now())));
    r.controls.shutdown = true;
    r.startStop();
    r.tickAt(QTime(23, 55, 55));
    QCOMPARE(r.fake.power.requests.size(), 1);
    QVERIFY(!notebook.hasUnsavedChanges());
    Notebook saved(notes);
    QVERIFY(saved.open());
    QCOMPARE(saved.store().recordCount(), 1);
    QCOMPARE(saved.store().text(Names::noteTitleColumn), QStringLiteral("明天"));
    QVERIFY(r.fake.dialogs.shown.isEmpty());

    // The next start says what was saved, and when, once.
    FakeDialogs dialogs;
    UnsavedWork next(r.fake.clock, dialogs, log);
    next.tellWhatWasSaved();
    QCOMPARE(dialogs.notices(),
             QStringList{Texts::unsavedWasSaved().arg(QStringLiteral("2026/12/12 23:55:55\r\n") +
                                                      Texts::savedNotes().arg(notes))});
    QVERIFY(!QFileInfo::exists(log));
    next.tellWhatWasSaved();
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestSchedule::unsavedWorkThatCannotBeSaved_data() {
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("choice");
    for (const bool warning : {false, true}) {
        for (const char* choice : {"anyway", "cancel", "postpone"})
            QTest::addRow("%s%s", warning ? "counted, " : "", choice)
                << warning << QString::fromLatin1(choice);
    }
}

void TestSchedule::unsavedWorkThatCannotBeSaved() {
    QFETCH(bool, warning);
    QFETCH(QString, choice);
    ScheduleRig r(QTime(23, 55, 0));
    bool full = true;
    r.pending.onSave = [&] {
        if (full)
            throw AppError(QStringLiteral("disk full"));
    };
    r.controls.shutdown = true;
    r.controls.warning = warning;
    r.startStop();
    for (int s = 1; s <= 55; ++s)
        r.tickAt(QTime(23, 55, s));
    // Nothing powers off by itself over work that could not be saved: the
    // run waits, saying what and why, for the user's choice.
    QVERIFY(r.fake.power.requests.isEmpty());
    QVERIFY(r.running());
    QVERIFY(r.schedule.lastMinute().countdown());
    QCOMPARE(r.schedule.lastMinute().countdown()->unsaved, QStringLiteral("disk full"));
    QCOMPARE(r.schedule.lastMinute().countdown()->reason, Texts::countdownUnsaved());
    QVERIFY(r.schedule.statusTip().contains(Texts::tipUnsavedChanges()));
    const int saves = r.pending.saves;
    r.fake.beep.beeps = 0;
    // Waiting, it neither tries again every second nor beeps.
    for (int s = 56; s <= 59; ++s)
        r.tickAt(QTime(23, 55, s));
    QCOMPARE(r.pending.saves, saves);
    QCOMPARE(r.fake.beep.beeps, 0);
    QVERIFY(r.fake.power.requests.isEmpty());
    QVERIFY(r.fake.dialogs.shown.isEmpty());

    if (choice == u"anyway") {
        ErrorReport::run(r.fake.dialogs, [&] { r.schedule.powerOffNow(); });
        r.deliver();
        QCOMPARE(r.fake.power.requests.size(), 1);
        QVERIFY(!r.running());
    } else if (choice == u"cancel") {
        ErrorReport::run(r.fake.dialogs, [&] { r.schedule.cancelShutdown(); });
        QVERIFY(!r.running());
        QVERIFY(!r.schedule.lastMinute().countdown());
        r.tickAt(QTime(23, 56, 30));
        QVERIFY(r.fake.power.requests.isEmpty());
    } else {
        // A later target tries again; saved then, the machine goes off.
        QVERIFY(r.schedule.postpone(10));
        QVERIFY(!r.schedule.lastMinute().countdown() ||
                r.schedule.lastMinute().countdown()->unsaved.isEmpty());
        full = false;
        const QDateTime moved(QDate(2026, 12, 13), QTime(0, 5, 59));
        QCOMPARE(r.schedule.target(), moved);
        // Ticks no more than a minute apart, each second in the last ones.
        QDateTime t(QDate(2026, 12, 12), QTime(23, 56, 29));
        for (; t < moved; t = t.addSecs(t.secsTo(moved) > 40 ? 30 : 1)) {
            r.tickAt(t.time(), t.date());
            QVERIFY(r.fake.power.requests.isEmpty());
        }
        r.tickAt(t.time(), t.date());
        QCOMPARE(r.fake.power.requests.size(), 1);
    }
    QVERIFY(!QFileInfo::exists(r.fake.file(Names::unsavedLogFile)));
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
