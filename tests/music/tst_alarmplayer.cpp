/*
 * Drives the main form TForm1 over FakePlatform's clock, dialogs and media device, and checks the
 * transport buttons mp1, mp2 and mp3, file reading, playlist walks in order and at random, and the
 * alarm schedule that fires at a target time. Main builds the form on a fixed day at noon and
 * creates the music folder. It also offers steps that move the clock, end the playing file and run
 * posted events. Results are read back from the media call log, the dialog log, status panel 0 and
 * the button looks. Every test builds its own Main, so no state carries over between tests.
 */
#include "FakePlatform.h"
#include "platform/SecondTimer.h"
#include "core/Texts.h"
#include "app/ui/Unit1.h"
#include "notes/Reminders.h"
#include "music/PlaylistFile.h"
#include "music/TMediaPlayer.h"
#include "widgets/ImgBtn.h"
#include "widgets/StatusBar.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {
// Every clock setting uses this one day, so tick times and the clock-seeded random walk repeat
// exactly from run to run.
const QDate kToday(2026, 12, 12);

// The main window over fake services, its music files in AppDir/music.
struct Main {
    Main() {
        // The clock is set before the form is built, so the form starts at 12:00:00; armAlarm's
        // target of 12:00:30 is then thirty seconds ahead.
        fake.clock.set(QDateTime(kToday, QTime(12, 0, 0)));
        form = std::make_unique<TForm1>(fake.platform(), reminders);
        // music() writes into this folder, and QFile cannot create a missing parent folder, so
        // this mkdir must come before any music() call.
        QDir(fake.dir.path()).mkdir(QStringLiteral("music"));
    }
    // An existing music file (the fake device plays anything).
    QString music(const QString& name) {
        const QString path = fake.file(QStringLiteral("music/") + name);
        QFile file(path);
        // A file that cannot be written stops the whole run through qFatal, not just the one test.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }
    QString missing(const QString& name) const {
        // Gives the same path music() would, but writes nothing, so the file exists only if
        // music() made it earlier.
        return fake.file(QStringLiteral("music/") + name);
    }
    QString playlistPath() const { return fake.file(QStringLiteral("Mlist.txt")); }
    // Overwrites the playlist file with the given paths, in the order given.
    void playlist(const QStringList& entries) { PlaylistFile::write(playlistPath(), entries); }
    // Runs the posted notifications, and those they post, to the end.
    void deliver() {
        // Ten rounds because a notification run in one round can post another that only the next
        // round delivers.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // The playing file runs to its end; one second has passed.
    void finish() {
        // The clock moves before the end, so each completion sees a different time, and so a
        // different random seed.
        fake.clock.advanceMs(1000);
        // Any end notification this posts is run by the deliver() that follows.
        fake.media.finish();
        deliver();
    }
    // The names of the files the device opened, in order.
    QStringList opened() const {
        QStringList names;
        // Only log entries starting with "open " count; the five-character prefix is cut off and
        // the path is reduced to its file name, so a file opened twice is listed twice.
        for (const QString& call : fake.media.calls)
            if (call.startsWith(u"open "))
                names << QFileInfo(call.mid(5)).fileName();
        return names;
    }
    // Picture and enabled state of mp1, mp2, mp3: "0+ 2+ 4+".
    QString look() const {
        QStringList parts;
        for (const ImgBtn* b : {form->mp1, form->mp2, form->mp3})
            parts << QString::number(b->imageIndex()) + (b->isEnabled() ? u'+' : u'-');
        return parts.join(u' ');
    }
    QString panel0() const { return form->StatusBar1->panelText(0); }
    // The schedule counts as running exactly while Timer1 is enabled.
    bool running() const { return form->Timer1->isEnabled(); }
    // Alarm mode, target 12:00:30, schedule started.
    void armAlarm() {
        form->MusicCkbox->setChecked(true);
        // The three positions give hour 12, minute 0 and second 30; ImgBtn2Click then starts the
        // schedule with the clock at 12:00:00.
        form->UpDown1->setPosition(12);
        form->UpDown2->setPosition(0);
        form->UpDown3->setPosition(30);
        form->ImgBtn2Click();
    }
    void tickAt(QTime t) {
        fake.clock.set(QDateTime(kToday, t));
        // Calls the tick handler directly, so a tick happens only when a test asks for one, and
        // always at exactly the time set.
        form->Timer1Timer();
        deliver();
    }
    void chooseFile(const QString& path) {
        // The dialog's next answer is set before ImgBtn1Click shows the dialog.
        fake.dialogs.chosenFiles = {path};
        form->ImgBtn1Click();
    }

    FakePlatform fake;
    ReminderLists reminders;
    // Declared after fake and reminders, so the form is destroyed first while the platform and
    // lists it was given still exist.
    std::unique_ptr<TForm1> form;
};

// Before any file is read, mp2 and mp3 show pictures 3 and 5; a read switches them to 2 and 4, and
// a stop then disables them.
const QString kStart = QStringLiteral("0+ 3+ 5+");
const QString kPlaying = QStringLiteral("0- 2+ 4+");
const QString kReady = QStringLiteral("0+ 2+ 4+");
const QString kStopped = QStringLiteral("0+ 2- 4-");
} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestAlarmPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transportLooks();
    void readFile_data();
    void readFile();
    void playSingleFile_data();
    void playSingleFile();
    void playWithoutFile();
    void stopIsForGood_data();
    void stopIsForGood();
    void listInOrder_data();
    void listInOrder();
    void listAtRandom();
    void missingEntryEndsTheList();
    void startStopReadsThePlaylist();
    void listStartFailures_data();
    void listStartFailures();
    void failuresKeepTheLook();
    void pauseWhileTheScheduleRepeats();
    void tickPushesTheRepeatSetting();
    void alarmSingleFile_data();
    void alarmSingleFile();
    void alarmPlaysThePlayersFile();
    void alarmList_data();
    void alarmList();
    void failureAtTargetIsShownOnce_data();
    void failureAtTargetIsShownOnce();
};

void TestAlarmPlayer::transportLooks() {
    Main m;
    TForm1& f = *m.form;
    QCOMPARE(m.look(), kStart);
    m.chooseFile(m.music(QStringLiteral("a.mp3")));
    QCOMPARE(m.look(), kReady);
    // mouseClick goes through the widget's mouse events while the later steps use click(); both
    // must reach the handlers.
    QTest::mouseClick(f.mp1, Qt::LeftButton);
    QCOMPARE(m.look(), kPlaying);
    // mp2 toggles: the first click pauses, the second resumes, and the look stays kReady both
    // times.
    f.mp2->click();
    QCOMPARE(m.look(), kReady);
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Paused);
    f.mp2->click();
    QCOMPARE(m.look(), kReady);
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Playing);
    f.mp3->click();
    // Stop disables mp2 and mp3 and leaves the device closed.
    QCOMPARE(m.look(), kStopped);
    QVERIFY(!f.MediaPlayer1->isOpen());
    QVERIFY(f.MediaPlayer1->Shareable);
    QVERIFY(m.fake.dialogs.errors().isEmpty());
}

void TestAlarmPlayer::readFile_data() {
    QTest::addColumn<QString>("choice"); // chosen, cancelled, missing
    QTest::newRow("a file is chosen") << "chosen";
    QTest::newRow("cancelled") << "cancelled";
    QTest::newRow("the chosen file does not exist") << "missing";
}

void TestAlarmPlayer::readFile() {
    QFETCH(QString, choice);
    Main m;
    TForm1& f = *m.form;
    m.chooseFile(m.music(QStringLiteral("old.mp3")));
    // A file is already playing, so the test can see the new click close it; clearing the log
    // makes the close call index 0.
    f.mp1Click();
    m.fake.media.calls.clear();

    // The chosen name is non-ASCII, so the panel check also covers how the name is carried
    // through.
    const QString path = choice == u"chosen"    ? m.music(QStringLiteral("新歌.mp3"))
                         : choice == u"missing" ? m.missing(QStringLiteral("gone.mp3"))
                                                : QString();
    // Clearing leaves only this click's dialog in shown.
    m.fake.dialogs.clear();
    m.fake.dialogs.chosenFiles = {path};
    f.ImgBtn1->click();

    // The music stops first, whatever the choice.
    QCOMPARE(m.fake.media.calls.value(0), QStringLiteral("close"));
    QCOMPARE(m.fake.dialogs.shown.size(), 1);
    QCOMPARE(m.fake.dialogs.shown[0].kind, FakeDialogs::Kind::OpenFile);
    QCOMPARE(m.fake.dialogs.shown[0].text, QStringLiteral(".mp3,*.wma|*.mp3;*.wma"));
    // A chosen file is opened but left stopped; the final count after delivery confirms that
    // reading never plays it.
    if (choice == u"chosen") {
        QCOMPARE(f.OpenDialog1.FileName, path);
        QCOMPARE(f.MediaPlayer1->FileName, path);
        QCOMPARE(m.panel0(), QStringLiteral("新歌.mp3"));
        QCOMPARE(m.fake.media.openPath, path);
        QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Stopped);
        QCOMPARE(m.look(), kReady);
    } else {
        // The dialog keeps what was chosen, if anything; nothing else does.
        QCOMPARE(f.OpenDialog1.FileName, path);
        QVERIFY(f.MediaPlayer1->FileName.isEmpty());
        QVERIFY(!f.MediaPlayer1->isOpen());
        // The panel and the look still show the earlier file even though the device was closed.
        QCOMPARE(m.panel0(), QStringLiteral("old.mp3"));
        QCOMPARE(m.look(), kPlaying);
    }
    m.deliver();
    QCOMPARE(m.fake.media.calls.count(u"play"), 0);
}

void TestAlarmPlayer::playSingleFile_data() {
    QTest::addColumn<bool>("repeat");
    QTest::newRow("repeat: over and over") << true;
    QTest::newRow("no repeat: once") << false;
}

void TestAlarmPlayer::playSingleFile() {
    QFETCH(bool, repeat);
    Main m;
    TForm1& f = *m.form;
    f.Recbk->setChecked(repeat);
    m.chooseFile(m.music(QStringLiteral("a.mp3")));
    m.fake.media.calls.clear();
    f.mp1->click();
    m.deliver();
    // After the click, AutoRewind follows Recbk.
    QCOMPARE(f.MediaPlayer1->AutoRewind, repeat);
    for (int i = 0; i < 3; ++i)
        m.finish();
    // With repeat, each of the three ends rewinds and plays again: 1 + 3 = 4 plays and 3 seeks.
    // Without repeat, the first end stops the file and later finishes add nothing.
    const int plays = repeat ? 4 : 1;
    QCOMPARE(m.fake.media.calls.count(u"play"), plays);
    QCOMPARE(m.fake.media.calls.count(u"seek"), plays - 1);
    // The file is opened once, however many times it plays.
    QCOMPARE(m.opened(), QStringList{"a.mp3"});
    QCOMPARE(m.fake.media.current.mode,
             repeat ? MediaDevice::Mode::Playing : MediaDevice::Mode::Stopped);
    QVERIFY(m.fake.dialogs.errors().isEmpty());
}

void TestAlarmPlayer::playWithoutFile() {
    Main m;
    m.form->mp1->click();
    // With no file read, the click only shows a notice: the device gets no call and the look stays
    // kStart.
    QCOMPARE(m.fake.dialogs.notices(), QStringList{"沒有音樂檔喔!!請先讀檔嘿!!"});
    QVERIFY(m.fake.media.calls.isEmpty());
    QCOMPARE(m.look(), kStart);
}

void TestAlarmPlayer::stopIsForGood_data() {
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("scheduleRunning");
    // The rows cross the two play modes with whether schedule ticks have already run.
    QTest::newRow("single file") << false << false;
    QTest::newRow("list") << true << false;
    // Every tick asks the player for a notification of its next command; the
    // stop's own completion must not start the music again.
    QTest::newRow("single file, schedule running") << false << true;
    QTest::newRow("list, schedule running") << true << true;
}

void TestAlarmPlayer::stopIsForGood() {
    QFETCH(bool, listMode);
    QFETCH(bool, scheduleRunning);
    Main m;
    TForm1& f = *m.form;
    // Both a playlist and a chosen file exist, so either mode has something playing when stop is
    // clicked.
    m.playlist({m.music(QStringLiteral("a.mp3")), m.music(QStringLiteral("b.mp3"))});
    f.MListCbx->setChecked(listMode);
    m.chooseFile(m.music(QStringLiteral("c.mp3")));
    f.mp1->click();
    m.deliver();
    if (scheduleRunning) {
        m.armAlarm();
        QVERIFY(m.running());
        // This tick comes before the 12:00:30 target, so the schedule runs but has not fired.
        m.tickAt(QTime(12, 0, 10));
    }
    // Opens are counted before the stop; the end delivered afterwards must add none.
    const int opens = m.opened().size();
    f.mp3->click();
    m.deliver();
    m.fake.media.finish();
    m.deliver();
    QVERIFY(!f.MediaPlayer1->isOpen());
    QCOMPARE(m.opened().size(), opens);
    // close is the last device call, so nothing was sent to the device after it.
    QCOMPARE(m.fake.media.calls.last(), QStringLiteral("close"));
    QCOMPARE(m.look(), kStopped);
    QVERIFY(m.fake.dialogs.errors().isEmpty());
}

void TestAlarmPlayer::listInOrder_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    // The list start plays entry 0 and restarts it at once.
    QTest::newRow("once") << false << QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3"};
    QTest::newRow("repeat") << true << QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3",
                                                   "a.mp3", "b.mp3", "c.mp3"};
}

void TestAlarmPlayer::listInOrder() {
    QFETCH(bool, repeat);
    QFETCH(QStringList, played);
    Main m;
    TForm1& f = *m.form;
    m.playlist({m.music(QStringLiteral("a.mp3")), m.music(QStringLiteral("b.mp3")),
                m.music(QStringLiteral("c.mp3"))});
    f.Recbk->setChecked(repeat);
    f.MListCbx->setChecked(true);
    f.mp1->click();
    // The panel stays empty until the posted notifications are run.
    QVERIFY(m.panel0().isEmpty());
    m.deliver();
    // The restart wrote entry 0 at once.
    QCOMPARE(m.panel0(), QStringLiteral("a.mp3"));
    // After the restart, PlayIndex already points past entry 0.
    QCOMPARE(f.PlayIndex, 1);
    // Once: a, a, then b and c; the remaining three finishes add nothing because the list is over.
    // Repeat: the walk wraps after c, so the five finishes give b, c, a, b, c.
    for (int i = 0; i < 5; ++i)
        m.finish();
    QCOMPARE(m.opened(), played);
    QCOMPARE(m.panel0(), played.last());
    // The look stays kPlaying even after a non-repeating list has run out.
    QCOMPARE(m.look(), kPlaying);
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestAlarmPlayer::listAtRandom() {
    // The generator is seeded from the clock at every completion, so the same
    // clock gives the same walk.
    auto walk = [](bool repeat) {
        Main m;
        TForm1& f = *m.form;
        m.playlist({m.music(QStringLiteral("a.mp3")), m.music(QStringLiteral("b.mp3")),
                    m.music(QStringLiteral("c.mp3"))});
        f.Recbk->setChecked(repeat);
        f.MRand->setChecked(true);
        f.MListCbx->setChecked(true);
        f.mp1->click();
        m.deliver();
        // Thirty ends plus the two opens of the list start give 32 names when repeating.
        for (int i = 0; i < 30; ++i)
            m.finish();
        return m.opened();
    };
    const QStringList repeated = walk(true);
    QCOMPARE(repeated.size(), 32);
    QCOMPARE(repeated.first(), QStringLiteral("a.mp3"));
    for (const QString& name : repeated)
        QVERIFY(QStringList({"a.mp3", "b.mp3", "c.mp3"}).contains(name));
    // Each of the three entries is picked at least once in the 32.
    QCOMPARE(QSet<QString>(repeated.begin(), repeated.end()).size(), 3);
    // A second walk with the same clock steps gives the very same sequence.
    QCOMPARE(walk(true), repeated);

    // Without repeat the walk ends once the last entry has been picked.
    const QStringList once = walk(false);
    // The walk ends at its first pick of c, the last entry, so c appears once, at the end, and
    // fewer than 32 opens happen.
    QVERIFY(once.size() < 32);
    QCOMPARE(once.last(), QStringLiteral("c.mp3"));
    QCOMPARE(once.count(u"c.mp3"), 1);
}

void TestAlarmPlayer::missingEntryEndsTheList() {
    Main m;
    TForm1& f = *m.form;
    m.playlist({m.music(QStringLiteral("a.mp3")), m.missing(QStringLiteral("gone.mp3")),
                m.music(QStringLiteral("c.mp3"))});
    f.Recbk->setChecked(false);
    f.MListCbx->setChecked(true);
    f.mp1->click();
    m.deliver();
    // The first end moves to gone.mp3: its name is shown and PlayIndex becomes 2, but no open is
    // logged for the missing file.
    m.finish();
    QCOMPARE(m.panel0(), QStringLiteral("gone.mp3"));
    QCOMPARE(f.PlayIndex, 2);
    // Nothing plays, so nothing reports: the list ends here, quietly.
    m.finish();
    QCOMPARE(m.opened(), QStringList({"a.mp3", "a.mp3"}));
    // The missing entry raises neither a notice nor an error.
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestAlarmPlayer::startStopReadsThePlaylist() {
    Main m;
    TForm1& f = *m.form;
    f.MusicCkbox->setChecked(true);
    f.MListCbx->setChecked(true);
    // A stale list and index show what a failed read does: the list is emptied, while PlayIndex
    // keeps its value of 2.
    f.PlayList = {QStringLiteral("stale")};
    f.PlayIndex = 2;
    f.ImgBtn2Click();
    QCOMPARE(m.fake.dialogs.notices(), QStringList{"沒有音樂清單檔案或者清單檔案錯誤"});
    QVERIFY(!m.running());
    QVERIFY(f.PlayList.isEmpty());
    QCOMPARE(f.PlayIndex, 2);
    // The failed read does not create the playlist file.
    QVERIFY(!QFileInfo::exists(m.playlistPath()));

    // An empty playlist is refused like a missing one: a second notice appears and the schedule
    // does not run.
    m.playlist({});
    f.ImgBtn2Click();
    QVERIFY(!m.running());
    QCOMPARE(m.fake.dialogs.notices().size(), 2);

    const QString a = m.music(QStringLiteral("a.mp3"));
    m.playlist({a});
    // One valid entry: the schedule starts, the list is loaded and PlayIndex resets to 0.
    f.ImgBtn2Click();
    QVERIFY(m.running());
    QCOMPARE(f.PlayList, QStringList{a});
    QCOMPARE(f.PlayIndex, 0);
    // Stopping reads it again; the list saved meanwhile is the one in force.
    m.playlist({a, a});
    f.ImgBtn2Click();
    QVERIFY(!m.running());
    QCOMPARE(f.PlayList.size(), 2);
    QCOMPARE(m.fake.dialogs.notices().size(), 2);
}

void TestAlarmPlayer::listStartFailures_data() {
    QTest::addColumn<QByteArray>("file"); // "-": no file
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no playlist") << QByteArray("-")
                                 << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                 << QStringList{};
    QTest::newRow("zero bytes") << QByteArray() << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                << QStringList{};
    // These lines hold no entry, so the read passes but index 0 is out of range, giving the error
    // instead of the notice.
    QTest::newRow("no entry") << QByteArray("\r\nno marks\r\n") << QStringList{}
                              << QStringList{"List index out of bounds (0)"};
}

void TestAlarmPlayer::listStartFailures() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, errors);
    Main m;
    // "-" leaves no file at all; any other value, even an empty one, is written as the file's
    // bytes.
    if (file != "-") {
        QFile f(m.playlistPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    m.form->MListCbx->setChecked(true);
    m.form->mp1->click();
    m.deliver();
    QCOMPARE(m.fake.dialogs.notices(), notices);
    QCOMPARE(m.fake.dialogs.errors(), errors);
    // Each failure ends before the device is touched, and the look stays kStart.
    QVERIFY(m.fake.media.calls.isEmpty());
    QCOMPARE(m.look(), kStart);
}

void TestAlarmPlayer::failuresKeepTheLook() {
    Main m;
    TForm1& f = *m.form;
    // Pausing with nothing open shows the device's error text and keeps kStart.
    f.mp2->click();
    QCOMPARE(m.fake.dialogs.errors(), QStringList{"No MCI device open."});
    QCOMPARE(m.look(), kStart);

    // A file the device cannot open: its own text, the handler ends there.
    m.chooseFile(m.music(QStringLiteral("a.mp3")));
    f.mp3->click();
    // The next open fails with this text; the error box shows it with a full stop added.
    m.fake.media.failNextOpen(QStringLiteral("unrecognized file format"));
    f.mp1->click();
    QCOMPARE(m.fake.dialogs.errors().last(), QStringLiteral("unrecognized file format."));
    // The look is still kStopped from the earlier stop, and the player is not left open.
    QCOMPARE(m.look(), kStopped);
    QVERIFY(!f.MediaPlayer1->isOpen());

    // In the list walk the index stays, and the list ends.
    m.playlist({m.music(QStringLiteral("a.mp3")), m.music(QStringLiteral("b.mp3"))});
    f.Recbk->setChecked(false);
    f.MListCbx->setChecked(true);
    f.mp1->click();
    m.deliver();
    QCOMPARE(f.PlayIndex, 1);
    // An empty failure text is shown as "Unknown error code." instead.
    m.fake.media.failNextOpen({});
    m.finish();
    QCOMPARE(m.fake.dialogs.errors().last(), QStringLiteral("Unknown error code."));
    // The failed open in the walk leaves PlayIndex at 1, with b.mp3 already written to the panel.
    QCOMPARE(f.PlayIndex, 1);
    QCOMPARE(m.panel0(), QStringLiteral("b.mp3"));
}

void TestAlarmPlayer::pauseWhileTheScheduleRepeats() {
    // The tick's request goes to the pause, whose completion plays again: a
    // single file resumes at once while the schedule runs with repeat.
    Main m;
    TForm1& f = *m.form;
    m.chooseFile(m.music(QStringLiteral("a.mp3")));
    f.mp1->click();
    m.armAlarm();
    m.tickAt(QTime(12, 0, 10));
    f.mp2->click();
    // The click pauses at once; only delivering the pause's completion plays the file again.
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Paused);
    m.deliver();
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Playing);
    // The one dialog shown is the file dialog from chooseFile.
    QVERIFY(m.fake.dialogs.shown.size() == 1); // the file dialog only
}

void TestAlarmPlayer::tickPushesTheRepeatSetting() {
    Main m;
    TForm1& f = *m.form;
    m.armAlarm();
    f.Recbk->setChecked(false);
    // The tick copies Recbk into AutoRewind, which is false here.
    m.tickAt(QTime(12, 0, 1));
    QVERIFY(!f.MediaPlayer1->AutoRewind);
    // A false request: the next play will not report its end.
    f.MediaPlayer1->FileName = m.music(QStringLiteral("a.mp3"));
    // Opening and playing straight on the player skips the form's buttons; the finish then brings
    // no second play.
    f.MediaPlayer1->Open();
    f.MediaPlayer1->Play();
    m.finish();
    QCOMPARE(m.fake.media.calls.count(u"play"), 1);

    f.Recbk->setChecked(true);
    m.tickAt(QTime(12, 0, 2));
    QVERIFY(f.MediaPlayer1->AutoRewind);
    // A true request: the open reports, and the single-file part plays.
    f.MediaPlayer1->Open();
    m.deliver();
    QCOMPARE(m.fake.media.calls.count(u"play"), 2);
    QVERIFY(m.running());
}

void TestAlarmPlayer::alarmSingleFile_data() {
    QTest::addColumn<QString>("source"); // chosen, default, none
    QTest::addColumn<bool>("repeat");
    QTest::newRow("chosen file, repeat") << "chosen" << true;
    QTest::newRow("chosen file, once") << "chosen" << false;
    // No file is chosen, but default.wma exists in the app directory.
    QTest::newRow("default sound, repeat") << "default" << true;
    QTest::newRow("default sound, once") << "default" << false;
    QTest::newRow("no sound at all") << "none" << true;
}

void TestAlarmPlayer::alarmSingleFile() {
    QFETCH(QString, source);
    QFETCH(bool, repeat);
    Main m;
    TForm1& f = *m.form;
    f.Recbk->setChecked(repeat);
    if (source == u"chosen")
        m.chooseFile(m.music(QStringLiteral("wake.mp3")));
    if (source == u"default")
        QVERIFY(
            QFile(m.music(QStringLiteral("x"))).copy(m.fake.file(QStringLiteral("default.wma"))));
    // Panel text set beforehand shows that the alarm does not write a file name to the panel.
    f.StatusBar1->setPanelText(0, QStringLiteral("earlier"));
    m.armAlarm();
    // Clearing removes the file dialog from the log, so later checks see only alarm dialogs.
    m.fake.dialogs.clear();

    // At 12:00:29, one second short, the schedule still runs; a chosen file is already open by
    // then, a default one is not.
    m.tickAt(QTime(12, 0, 29));
    QVERIFY(m.running());
    QVERIFY(m.opened().size() == (source == u"chosen" ? 1 : 0));
    // At the target the schedule stops and ImgBtn2's caption is reset.
    m.tickAt(QTime(12, 0, 30));
    QVERIFY(!m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("開始"));
    QCOMPARE(m.panel0(), QStringLiteral("earlier"));
    // With no sound available, only a notice is shown and the device is never called.
    if (source == u"none") {
        QCOMPARE(m.fake.dialogs.notices(), QStringList{"沒有音樂檔喔!!"});
        QVERIFY(m.fake.media.calls.isEmpty());
        return;
    }
    QVERIFY(m.fake.dialogs.shown.isEmpty());
    QCOMPARE(m.opened().last(), source == u"chosen" ? "wake.mp3" : "default.wma");
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Playing);
    QCOMPARE(m.look(), kPlaying);
    // With repeat the open reported at once and the notify played on; then
    // every end starts the file again. Without, the end is reported and the
    // notify's play at the end of the file is empty: no sound, no report.
    const int plays = m.fake.media.calls.count(u"play");
    // With repeat there are 2 plays, the alarm's and the notification's, and two finishes raise
    // that to 4. Without repeat there is 1 play, and the finishes add none.
    QCOMPARE(plays, repeat ? 2 : 1);
    m.finish();
    m.finish();
    QCOMPARE(m.fake.media.calls.count(u"play"), repeat ? plays + 2 : plays);
    QCOMPARE(m.fake.media.current.mode,
             repeat ? MediaDevice::Mode::Playing : MediaDevice::Mode::Stopped);
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestAlarmPlayer::alarmPlaysThePlayersFile() {
    // The chosen file's existence is tested, but the player's file plays: the
    // list entry played last.
    Main m;
    TForm1& f = *m.form;
    m.chooseFile(m.music(QStringLiteral("chosen.mp3")));
    m.playlist({m.music(QStringLiteral("listed.mp3"))});
    f.MListCbx->setChecked(true);
    f.mp1->click();
    // listed.mp3 is now the last file the player opened.
    m.deliver();
    f.mp3->click();
    // List mode is off, so the alarm takes the single-file path.
    f.MListCbx->setChecked(false);
    m.armAlarm();
    // A first tick at 12:00:31, past the target, still fires the alarm.
    m.tickAt(QTime(12, 0, 31));
    QCOMPARE(m.opened().last(), QStringLiteral("listed.mp3"));
    QCOMPARE(m.look(), kPlaying);
}

void TestAlarmPlayer::alarmList_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("panelAfterFirstEnd");
    // Without repeat nothing reports the open: entry 0 plays in full, then
    // again from the walk, which goes on from there.
    QTest::newRow("once") << false << QStringList{"a.mp3", "a.mp3", "b.mp3"} << "a.mp3";
    // Repeat: a at the alarm and a again from the reported open's restart, then the five finishes
    // give b, a, b, a, b.
    QTest::newRow("repeat") << true << QStringList{"a.mp3", "a.mp3", "b.mp3", "a.mp3",
                                                   "b.mp3", "a.mp3", "b.mp3"}
                            << "b.mp3";
}

void TestAlarmPlayer::alarmList() {
    QFETCH(bool, repeat);
    QFETCH(QStringList, played);
    QFETCH(QString, panelAfterFirstEnd);
    Main m;
    TForm1& f = *m.form;
    f.Recbk->setChecked(repeat);
    f.MListCbx->setChecked(true);
    m.playlist({m.music(QStringLiteral("a.mp3")), m.music(QStringLiteral("b.mp3"))});
    f.StatusBar1->setPanelText(0, QStringLiteral("earlier"));
    m.armAlarm();
    QVERIFY(m.running());
    m.tickAt(QTime(12, 0, 30));
    QVERIFY(!m.running());
    QCOMPARE(m.look(), kPlaying);
    // With repeat, the restart writes a.mp3 to the panel at once; without it, the panel keeps its
    // earlier text until the first end.
    QCOMPARE(m.panel0(), repeat ? QStringLiteral("a.mp3") : QStringLiteral("earlier"));
    m.finish();
    QCOMPARE(m.panel0(), panelAfterFirstEnd);
    for (int i = 0; i < 4; ++i)
        m.finish();
    QCOMPARE(m.opened(), played);
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestAlarmPlayer::failureAtTargetIsShownOnce_data() {
    QTest::addColumn<QByteArray>("fileAtTarget"); // "-": gone
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("playlist gone")
        << QByteArray("-") << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"} << QStringList{};
    QTest::newRow("playlist emptied")
        << QByteArray() << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"} << QStringList{};
    QTest::newRow("no entry left")
        << QByteArray("\r\n") << QStringList{} << QStringList{"List index out of bounds (0)"};
}

void TestAlarmPlayer::failureAtTargetIsShownOnce() {
    QFETCH(QByteArray, fileAtTarget);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, errors);
    Main m;
    TForm1& f = *m.form;
    f.MListCbx->setChecked(true);
    m.playlist({m.music(QStringLiteral("a.mp3"))});
    m.armAlarm();
    QVERIFY(m.running());
    // The file is removed only after the schedule has started, so the read at start succeeds and
    // only the read at the target fails.
    QFile::remove(m.playlistPath());
    if (fileAtTarget != "-") {
        QFile file(m.playlistPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileAtTarget);
    }
    // Ticks come while a box is open, as the event loop would run them: two
    // for every box, six at most in all.
    int ticksWhileOpen = 0;
    m.fake.dialogs.whileOpen = [&](const FakeDialogs::Shown&) {
        for (int i = 0; i < 2 && ticksWhileOpen < 6; ++i) {
            ++ticksWhileOpen;
            m.fake.clock.advanceMs(1000);
            if (f.Timer1->isEnabled())
                f.Timer1->timeout();
        }
    };
    m.fake.clock.set(QDateTime(kToday, QTime(12, 0, 30)));
    // The target tick is sent as the timer's timeout rather than through tickAt.
    f.Timer1->timeout();
    m.deliver();
    // Ticks did run while a box was open, yet exactly one notice or error is logged.
    QVERIFY(ticksWhileOpen > 0);
    QCOMPARE(m.fake.dialogs.notices(), notices);
    QCOMPARE(m.fake.dialogs.errors(), errors);
    QVERIFY(!m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("開始"));
    // The schedule stops, the caption is reset, and the device is never used.
    QVERIFY(m.fake.media.calls.isEmpty());
}

// QTEST_MAIN creates the application object that widgets and sendPostedEvents need, then runs
// every slot with its data rows.
QTEST_MAIN(TestAlarmPlayer)
#include "tst_alarmplayer.moc"
