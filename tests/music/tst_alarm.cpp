// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRig.h"
#include "core/Texts.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
using Look = std::optional<TransportLook>;
// No look at all: the controls start with none until a file is chosen or a list plays, and a
// refused play or pause leaves them so.
const Look kStart = std::nullopt;
const Look kPlaying = TransportLook::Playing;
const Look kReady = TransportLook::Ready;
const Look kStopped = TransportLook::Stopped;
} // namespace

// Each slot builds its own AlarmRig, so nothing carries over from one test to the next; a slot
// with a `_data` twin runs once per row of it.
class TestAlarm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transport();
    void chooseFile_data();
    void chooseFile();
    void playSingleFile_data();
    void playSingleFile();
    void playWithoutFile();
    void listInOrder_data();
    void listInOrder();
    void listAtRandom();
    void walkSkipsWhatCannotPlay_data();
    void walkSkipsWhatCannotPlay();
    void randomWalkSkips();
    void nothingInTheListPlays();
    void alarmListFallsBackWhenNothingPlays();
    void alarmListSkipsFromItsFirstEntry_data();
    void alarmListSkipsFromItsFirstEntry();
    void listStartFailures_data();
    void listStartFailures();
    void failuresKeepTheLook();
    void repeatThatCannotRewindIsReported();
    void deletedChosenFilePlaysTheDefault();
    void lostSoundOutputIsTriedAgain();
    void withoutLibmpvTheAlarmRingsTheTone();
    void withoutLibmpvPlayIsRefused();
    void stalledFileFallsBack();
    void stoppedPlayerIsNotTheFilesFault_data();
    void stoppedPlayerIsNotTheFilesFault();
    void tellsWhatPlays();
};

// Walks the transport look through a whole cycle, checking the device's mode wherever the look
// alone cannot tell paused from playing.
void TestAlarm::transport() {
    AlarmRig r;
    QCOMPARE(r.controls.look, kStart);
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    QCOMPARE(r.controls.look, kReady);
    r.run(&AlarmSequence::play);
    QCOMPARE(r.controls.look, kPlaying);
    r.run(&AlarmSequence::pauseOrResume);
    QCOMPARE(r.controls.look, kReady);
    QCOMPARE(r.mode(), MediaDevice::Mode::Paused);
    r.run(&AlarmSequence::pauseOrResume);
    // Resuming leaves the look at Ready although the device plays again; only play() itself sets
    // Playing in this walk.
    QCOMPARE(r.controls.look, kReady);
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    r.run(&AlarmSequence::stop);
    QCOMPARE(r.controls.look, kStopped);
    // A stop closes the player, not only halts it, and none of these steps reports an error.
    QVERIFY(!r.alarm.MediaPlayer1->isOpen());
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestAlarm::chooseFile_data() {
    // Each row names what the open dialog returns; the path itself is built in chooseFile()
    // because it needs the rig's folders.
    QTest::addColumn<QString>("choice"); // chosen, cancelled, missing
    QTest::newRow("a file is chosen") << "chosen";
    QTest::newRow("cancelled") << "cancelled";
    QTest::newRow("the chosen file does not exist") << "missing";
}

void TestAlarm::chooseFile() {
    QFETCH(QString, choice);
    AlarmRig r;
    // Music is playing before the choice, so the test can see that any answer of the dialog stops
    // it first.
    r.chooseFile(r.music(QStringLiteral("old.mp3")));
    r.run(&AlarmSequence::play);
    r.fake.media.calls.clear();

    // The chosen row uses a non-ASCII name so the shown file name must come through unchanged; the
    // cancelled row passes a null path.
    const QString path = choice == u"chosen"    ? r.music(QStringLiteral("新歌.mp3"))
                         : choice == u"missing" ? r.missing(QStringLiteral("gone.mp3"))
                                                : QString();
    // Cleared so that the dialog count below sees only the open-file dialog of this choice.
    r.fake.dialogs.clear();
    r.chooseFile(path);

    // The music stops first, whatever the choice.
    QCOMPARE(r.fake.media.calls.value(0), QStringLiteral("close"));
    QCOMPARE(r.fake.dialogs.shown.size(), 1);
    QCOMPARE(r.fake.dialogs.shown[0].kind, FakeDialogs::Kind::OpenFile);
    // The filter text handed to the dialog is checked as it stands.
    QCOMPARE(r.fake.dialogs.shown[0].text, QStringLiteral(".mp3,*.wma|*.mp3;*.wma"));
    if (choice == u"chosen") {
        QCOMPARE(r.alarm.OpenDialog1.FileName, path);
        QCOMPARE(r.alarm.MediaPlayer1->FileName, path);
        QCOMPARE(r.controls.fileName, QStringLiteral("新歌.mp3"));
        QCOMPARE(r.fake.media.openPath, path);
        // A new file is opened but not started: the device stays stopped and the look is Ready,
        // though music played before.
        QCOMPARE(r.mode(), MediaDevice::Mode::Stopped);
        QCOMPARE(r.controls.look, kReady);
    } else {
        // The dialog keeps what was chosen, if anything; nothing else does.
        QCOMPARE(r.alarm.OpenDialog1.FileName, path);
        QVERIFY(r.alarm.MediaPlayer1->FileName.isEmpty());
        QVERIFY(!r.alarm.MediaPlayer1->isOpen());
        QCOMPARE(r.controls.fileName, QStringLiteral("old.mp3"));
        QCOMPARE(r.controls.look, kPlaying);
    }
    // Even after the posted events run, choosing a file starts no play by itself.
    r.deliver();
    QCOMPARE(r.plays(), 0);
}

void TestAlarm::playSingleFile_data() {
    QTest::addColumn<bool>("repeat");
    QTest::newRow("repeat: over and over") << true;
    QTest::newRow("no repeat: once") << false;
}

void TestAlarm::playSingleFile() {
    QFETCH(bool, repeat);
    AlarmRig r;
    r.controls.repeating = repeat;
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.fake.media.calls.clear();
    r.run(&AlarmSequence::play);
    r.deliver();
    // AutoRewind simply follows the repeat box at the moment play starts.
    QCOMPARE(r.alarm.MediaPlayer1->AutoRewind, repeat);
    for (int i = 0; i < 3; ++i)
        r.finish();
    // With repeat each of the three finishes rewinds and plays again, 1 + 3 = 4 plays and 3 seeks;
    // without it the first finish ends play, 1 play and 0 seeks.
    const int plays = repeat ? 4 : 1;
    QCOMPARE(r.plays(), plays);
    QCOMPARE(r.fake.media.calls.count(u"seek"), plays - 1);
    // Repeats rewind the open file rather than opening it again, so the file is opened just once.
    QCOMPARE(r.opened(), QStringList{"a.mp3"});
    QCOMPARE(r.mode(), repeat ? MediaDevice::Mode::Playing : MediaDevice::Mode::Stopped);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestAlarm::playWithoutFile() {
    AlarmRig r;
    r.run(&AlarmSequence::play);
    // The notice is the only effect: nothing reaches the device and the look stays unset.
    QCOMPARE(r.fake.dialogs.notices(), QStringList{"沒有音樂檔喔!!請先讀檔嘿!!"});
    QVERIFY(r.fake.media.calls.isEmpty());
    QCOMPARE(r.controls.look, kStart);
}

void TestAlarm::listInOrder_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    // The list start plays entry 0 and restarts it at once.
    QTest::newRow("once") << false << QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3"};
    // Repeat: after c the walk wraps round to a, so the five finishes give b, c, a, b, c after the
    // doubled start, seven opens in all.
    QTest::newRow("repeat") << true << QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3",
                                                   "a.mp3", "b.mp3", "c.mp3"};
}

void TestAlarm::listInOrder() {
    QFETCH(bool, repeat);
    QFETCH(QStringList, played);
    AlarmRig r;
    r.playlist({r.music(QStringLiteral("a.mp3")), r.music(QStringLiteral("b.mp3")),
                r.music(QStringLiteral("c.mp3"))});
    r.controls.repeating = repeat;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    // Right after play() the name is still empty; it appears only once the posted events have run.
    QVERIFY(r.controls.fileName.isEmpty());
    r.deliver();
    // The restart wrote entry 0 at once.
    QCOMPARE(r.controls.fileName, QStringLiteral("a.mp3"));
    // While entry 0 plays, PlayIndex already stands one past it, at 1.
    QCOMPARE(r.alarm.PlayIndex, 1);
    for (int i = 0; i < 5; ++i)
        r.finish();
    QCOMPARE(r.opened(), played);
    // The shown name follows whatever was opened last, even after the once walk has ended at c.
    QCOMPARE(r.controls.fileName, played.last());
    QCOMPARE(r.controls.look, kPlaying);
    // A list of playable files passes without any dialog.
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestAlarm::listAtRandom() {
    // The generator is seeded from the clock at every completion, so the same
    // clock gives the same walk.
    auto walk = [](bool repeat) {
        AlarmRig r;
        r.playlist({r.music(QStringLiteral("a.mp3")), r.music(QStringLiteral("b.mp3")),
                    r.music(QStringLiteral("c.mp3"))});
        r.controls.repeating = repeat;
        r.controls.randomOrder = true;
        r.controls.list = true;
        r.run(&AlarmSequence::play);
        r.deliver();
        // Thirty finishes, each opening one more entry unless the walk has already ended.
        for (int i = 0; i < 30; ++i)
            r.finish();
        return r.opened();
    };
    const QStringList repeated = walk(true);
    // The start opens entry 0 twice and each of the 30 finishes opens one more: 2 + 30 = 32.
    QCOMPARE(repeated.size(), 32);
    // Randomness starts only at the first completion, so the list's first entry always opens
    // first.
    QCOMPARE(repeated.first(), QStringLiteral("a.mp3"));
    for (const QString& name : repeated)
        QVERIFY(QStringList({"a.mp3", "b.mp3", "c.mp3"}).contains(name));
    // Within 32 picks at random every one of the three entries came up.
    QCOMPARE(QSet<QString>(repeated.begin(), repeated.end()).size(), 3);
    // A second rig on the same fake clock repeats the walk exactly, which keeps this check stable.
    QCOMPARE(walk(true), repeated);

    // Without repeat the walk ends once the last entry has been picked.
    const QStringList once = walk(false);
    // Fewer than 32 opens: the walk stopped before the thirty finishes were used up.
    QVERIFY(once.size() < 32);
    QCOMPARE(once.last(), QStringLiteral("c.mp3"));
    // The walk ends on c, and c was picked only once, since picking it ends the walk.
    QCOMPARE(once.count(u"c.mp3"), 1);
}

void TestAlarm::walkSkipsWhatCannotPlay_data() {
    QTest::addColumn<QString>("bad"); // what the second entry is
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QString>("reason");
    for (const bool repeat : {true, false}) {
        const char* mode = repeat ? "repeat" : "once";
        // Each reason holds `%1`, filled with the bad entry's path when the notice is checked.
        QTest::addRow("missing, %s", mode) << "missing" << repeat << "找不到檔案";
        QTest::addRow("a folder, %s", mode) << "folder" << repeat << "不是音樂檔";
        QTest::addRow("not audio, %s", mode)
            << "unplayable" << repeat << "無法播放 %1: unrecognized file format";
        // Unlike the other rows the file opens fine; the fault is raised while it plays.
        QTest::addRow("fails while playing, %s", mode)
            << "fails" << repeat << "無法播放 %1: error while decoding";
    }
}

void TestAlarm::walkSkipsWhatCannotPlay() {
    // [good, BAD, good]: the walk goes past BAD to the third, and with repeat
    // round again; one notice names BAD and why, however often it comes.
    QFETCH(QString, bad);
    QFETCH(bool, repeat);
    QFETCH(QString, reason);
    AlarmRig r;
    // A missing entry gets a path with no file behind it; every other kind starts as a real file.
    QString b =
        bad == u"missing" ? r.missing(QStringLiteral("b.mp3")) : r.music(QStringLiteral("b.mp3"));
    // The file is swapped for a folder of the same name, so the path exists but is not music.
    if (bad == u"folder") {
        QVERIFY(QFile::remove(b));
        QVERIFY(QDir().mkdir(b));
    }
    // The fake device refuses to open this path and gives the detail as its reason.
    if (bad == u"unplayable")
        r.fake.media.failing.insert(
            b, {MediaDevice::Fault::Kind::Unplayable, QStringLiteral("unrecognized file format")});
    r.playlist({r.music(QStringLiteral("a.mp3")), b, r.music(QStringLiteral("c.mp3"))});
    r.controls.repeating = repeat;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    // After each finish, if the fake has just opened b in the fails row, a fault is raised
    // mid-play and delivered so the walk must move on.
    for (int i = 0; i < 5; ++i) {
        r.finish();
        if (bad == u"fails" && r.fake.media.openPath == b) {
            r.fake.media.fail(MediaDevice::Fault::Kind::Unplayable,
                              QStringLiteral("error while decoding"));
            r.deliver();
        }
    }
    const QStringList played = r.opened();
    // a twice from the start, then b tried and skipped and c, whatever kind of fault b had.
    QCOMPARE(played.mid(0, 4), QStringList({"a.mp3", "a.mp3", "b.mp3", "c.mp3"}));
    if (repeat) {
        QCOMPARE(played.mid(4, 3), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
        // With repeat the walk goes round again and is still playing; once stops after c.
        QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    } else {
        QCOMPARE(played.size(), 4);
        QCOMPARE(r.mode(), MediaDevice::Mode::Stopped);
    }
    QVERIFY(r.fake.dialogs.errors().isEmpty());
    // Even with repeat, where b comes up twice, a single notice is shown.
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    const QString notice = r.fake.dialogs.notices()[0];
    QVERIFY2(notice.startsWith(QStringLiteral("音樂清單裡有無法播放的音樂, 已經跳過")),
             qPrintable(notice));
    QVERIFY2(notice.contains(b) && notice.contains(reason.arg(b)), qPrintable(notice));
}

void TestAlarm::randomWalkSkips() {
    // At random, a bad entry is not picked again until something played:
    // the walk finds the one good entry however the dice fall.
    AlarmRig r;
    const QString good = r.music(QStringLiteral("good.mp3"));
    QStringList list;
    // Six missing files with the good one put at index 3, so bad entries lie on both sides of it.
    for (int i = 0; i < 6; ++i)
        list << r.missing(QStringLiteral("gone%1.mp3").arg(i));
    list.insert(3, good);
    r.playlist(list);
    r.controls.repeating = true;
    r.controls.randomOrder = true;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    for (int i = 0; i < 20; ++i) {
        r.finish();
        // Every finish lands on the good entry within the same step: skipped picks never leave the
        // device idle.
        QCOMPARE(r.fake.media.openPath, good);
        QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    }
    QVERIFY(r.fake.dialogs.errors().isEmpty());
    // Each bad entry named once.
    QCOMPARE(r.fake.dialogs.notices().join(u'\n').count(QStringLiteral("找不到檔案")), 6);
}

void TestAlarm::nothingInTheListPlays() {
    // Played by the user: once round the list, then one notice, and quiet.
    AlarmRig r;
    r.playlist({r.missing(QStringLiteral("x.mp3")), r.missing(QStringLiteral("y.mp3"))});
    r.controls.repeating = true;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    // With repeat on, each entry is still tried only once before the walk gives up.
    QCOMPARE(r.opened(), QStringList({"x.mp3", "y.mp3"}));
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    QVERIFY(r.fake.dialogs.notices()[0].startsWith(QStringLiteral("音樂清單裡沒有一首可以播放")));
    QCOMPARE(r.controls.look, kStopped);
    // Played by the user, so no alarm tone takes over when nothing plays.
    QVERIFY(!r.fake.alarmTone.sounding);
    QVERIFY(!r.alarm.isPlaying());
}

void TestAlarm::alarmListFallsBackWhenNothingPlays() {
    // The alarm's list played once, then every entry went: the default sound.
    AlarmRig r;
    const QString a = r.music(QStringLiteral("a.mp3"));
    const QString b = r.music(QStringLiteral("b.mp3"));
    // default.wma is made as a copy of a real file, so the fallback has something the fake can
    // play.
    QVERIFY(QFile(a).copy(r.fake.file(QStringLiteral("default.wma"))));
    r.playlist({a, b});
    r.controls.repeating = true;
    r.controls.list = true;
    // The list must be read before the alarm starts, or it has nothing to walk.
    QVERIFY(r.alarm.readPlayList());
    r.startAlarm();
    r.deliver();
    QCOMPARE(r.presses, 1);
    // Both entries are removed only after the first play, so the failure is met at the next
    // finish.
    QVERIFY(QFile::remove(a));
    QVERIFY(QFile::remove(b));
    r.finish();
    QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.controls.fileName, QStringLiteral("default.wma"));
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    const QString notice = r.fake.dialogs.notices()[0];
    QVERIFY2(notice.startsWith(QStringLiteral("鬧鐘音樂無法播放, 改為播放預設音樂")),
             qPrintable(notice));
    // The fallback notice names every entry that failed, here both files.
    QVERIFY2(notice.contains(a) && notice.contains(b), qPrintable(notice));
    // It repeats as a single file does.
    r.finish();
    QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
}

void TestAlarm::alarmListSkipsFromItsFirstEntry_data() {
    // Each entry: good, missing, corrupt (does not open) or fails (opens,
    // then its play fails).
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<bool>("fallback");
    // Only the first entry is bad in these rows, as missing or as corrupt.
    const QStringList firstBad[] = {{"missing", "good", "good"}, {"corrupt", "good", "good"}};
    for (const QStringList& entries : firstBad) {
        QTest::addRow("%s first, once", qPrintable(entries[0]))
            << entries << false << QStringList{"x.mp3", "b.mp3", "c.mp3"} << false;
        QTest::addRow("%s first, repeat", qPrintable(entries[0]))
            << entries << true << QStringList{"x.mp3", "b.mp3", "c.mp3", "x.mp3", "b.mp3"} << false;
    }
    // Here x opens, and the fault is raised only after the alarm has started, at the check for
    // this row further down.
    QTest::newRow("fails first, once") << QStringList{"fails", "good", "good"} << false
                                       << QStringList{"x.mp3", "b.mp3", "c.mp3"} << false;
    QTest::newRow("only the last plays") << QStringList{"missing", "corrupt", "good"} << false
                                         << QStringList{"x.mp3", "b.mp3", "c.mp3"} << false;
    // With nothing playable the alarm turns to default.wma straight after b; repeat is on so the
    // walk could go round.
    QTest::newRow("nothing plays") << QStringList{"missing", "corrupt"} << true
                                   << QStringList{"x.mp3", "b.mp3", "default.wma"} << true;
}

void TestAlarm::alarmListSkipsFromItsFirstEntry() {
    // The alarm walks its list past what cannot play from the first entry
    // on; the default sound only when nothing in the list plays. One notice
    // names every entry skipped.
    QFETCH(QStringList, entries);
    QFETCH(bool, repeat);
    QFETCH(QStringList, played);
    QFETCH(bool, fallback);
    AlarmRig r;
    // A copy of a real file is the default sound, ready for the fallback row.
    QVERIFY(
        QFile(r.music(QStringLiteral("any.mp3"))).copy(r.fake.file(QStringLiteral("default.wma"))));
    // Names for up to three entries; the rows have two or three.
    const char* names[] = {"x.mp3", "b.mp3", "c.mp3"};
    QStringList list;
    QStringList skipped;
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = QString::fromLatin1(names[i]);
        // A missing entry gets a path with no file; corrupt, fails and good ones are real files.
        const QString path = entries[i] == u"missing" ? r.missing(name) : r.music(name);
        if (entries[i] == u"corrupt")
            r.fake.media.failing.insert(path, {MediaDevice::Fault::Kind::Unplayable,
                                               QStringLiteral("unrecognized file format")});
        // Every entry that is not good is expected in the notice, and in a logged warning naming
        // its path and "skipped", which ignoreMessage keeps out of the test output.
        if (entries[i] != u"good") {
            skipped << path;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path) +
                                                                  QStringLiteral(".*skipped")));
        }
        list << path;
    }
    r.playlist(list);
    r.controls.repeating = repeat;
    r.controls.list = true;
    QVERIFY(r.alarm.readPlayList());
    // The tick's repeat setting is pending when the alarm starts.
    r.run(&AlarmSequence::pushRepeat);
    r.startAlarm();
    r.deliver();
    // The fails row raises its fault only now, once x is open and playing.
    if (entries[0] == u"fails") {
        r.fake.media.fail(MediaDevice::Fault::Kind::Unplayable,
                          QStringLiteral("error while decoding"));
        r.deliver();
    }
    // Two finishes drive the list rows; the fallback row needs none, as default.wma already plays.
    for (int i = 0; i < 2 && !fallback; ++i)
        r.finish();
    QCOMPARE(r.presses, 1);
    QCOMPARE(r.opened(), played);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    const QString notice = r.fake.dialogs.notices()[0];
    // The notice starts with the fallback text only when nothing in the list played; otherwise
    // with the skipped-entries text.
    const QString opening = fallback ? QStringLiteral("鬧鐘音樂無法播放, 改為播放預設音樂")
                                     : QStringLiteral("音樂清單裡有無法播放的音樂, 已經跳過");
    QVERIFY2(notice.startsWith(opening), qPrintable(notice));
    for (const QString& path : skipped)
        QVERIFY2(notice.contains(path), qPrintable(notice));
    if (fallback) {
        QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
        QCOMPARE(r.controls.fileName, QStringLiteral("default.wma"));
    }
}

void TestAlarm::listStartFailures_data() {
    QTest::addColumn<QByteArray>("file"); // "-": no file
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no playlist") << QByteArray("-")
                                 << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                 << QStringList{};
    // An empty file is refused just as a missing one is.
    QTest::newRow("zero bytes") << QByteArray() << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                << QStringList{};
    // Said as the Start/Stop button says it.
    QTest::newRow("no entry") << QByteArray("\r\nno marks\r\n")
                              << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"} << QStringList{};
}

void TestAlarm::listStartFailures() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, errors);
    AlarmRig r;
    // The "-" row writes no file, so the list is missing altogether.
    if (file != "-") {
        QFile f(r.playlistPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    QCOMPARE(r.fake.dialogs.notices(), notices);
    QCOMPARE(r.fake.dialogs.errors(), errors);
    // A list that cannot start reaches the device not at all and leaves the look unset.
    QVERIFY(r.fake.media.calls.isEmpty());
    QCOMPARE(r.controls.look, kStart);
}

void TestAlarm::failuresKeepTheLook() {
    AlarmRig r;
    r.run(&AlarmSequence::pauseOrResume);
    // Pause with no device open is an error, not a notice, and the look stays unset.
    QCOMPARE(r.fake.dialogs.errors(), QStringList{"沒有開啟的播放裝置."});
    QCOMPARE(r.controls.look, kStart);

    // A file the device cannot open: the file and the device's text.
    const QString a = r.music(QStringLiteral("a.mp3"));
    r.chooseFile(a);
    // Stopped first, so the failing play starts from a closed player.
    r.run(&AlarmSequence::stop);
    // Only the next open fails; later opens would succeed again.
    r.fake.media.failNextOpen(QStringLiteral("unrecognized file format"));
    r.run(&AlarmSequence::play);
    r.deliver();
    // The error names the file and the device's own text, ending with a period.
    QCOMPARE(r.fake.dialogs.errors().last(),
             QStringLiteral("無法播放 %1: unrecognized file format.").arg(a));
    // After the failed open the look shows Stopped and the player is closed.
    QCOMPARE(r.controls.look, kStopped);
    QVERIFY(!r.alarm.MediaPlayer1->isOpen());
    QVERIFY(!r.alarm.isPlaying());
}

void TestAlarm::repeatThatCannotRewindIsReported() {
    // A repeating file whose rewind fails would otherwise stop in silence.
    AlarmRig r;
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.run(&AlarmSequence::play);
    r.deliver();
    // The next seek fails, so the rewind that repeat does at the finish cannot happen.
    r.fake.media.failNextSeek(QStringLiteral("seek failed"));
    r.finish();
    // The failed rewind becomes an error naming the file and the seek's detail.
    QCOMPARE(
        r.fake.dialogs.errors(),
        QStringList{
            QStringLiteral("無法播放 %1: seek failed.").arg(r.music(QStringLiteral("a.mp3")))});
}

void TestAlarm::deletedChosenFilePlaysTheDefault() {
    // The chosen file went before the alarm: the default sound plays, and a
    // notice says so once it sounds.
    AlarmRig r;
    const QString wake = r.music(QStringLiteral("wake.mp3"));
    QVERIFY(QFile(wake).copy(r.fake.file(QStringLiteral("default.wma"))));
    r.chooseFile(wake);
    // Deleted after it was chosen, so the chosen name still stands when the alarm starts.
    QVERIFY(QFile::remove(wake));
    r.startAlarm();
    r.deliver();
    // The deleted file is tried twice before default.wma is opened.
    QCOMPARE(r.opened(), QStringList({"wake.mp3", "wake.mp3", "default.wma"}));
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    // The notice wraps the not-found text, with the file's path, in the fallback text.
    QCOMPARE(r.fake.dialogs.notices(),
             QStringList{Texts::alarmFellBackToDefault().arg(Texts::fileNotFound().arg(wake))});
}

void TestAlarm::lostSoundOutputIsTriedAgain() {
    // The sound server goes away mid-alarm and comes back: the music goes
    // on, tried again while it is away, and the user is told once.
    AlarmRig r;
    // Repeat is off, so the retry is not a repeat at work.
    r.controls.repeating = false;
    r.chooseFile(r.music(QStringLiteral("wake.mp3")));
    r.startAlarm();
    r.deliver();
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    const MediaDevice::Fault gone{MediaDevice::Fault::Kind::Output,
                                  QStringLiteral("audio output initialization failed")};
    // The fault arrives mid-play, and every open fails the same way until failOpens is given
    // nullopt.
    r.fake.media.fail(gone.kind, gone.detail);
    r.fake.media.failOpens(gone);
    r.deliver();
    // An output fault starts the retry timer instead of skipping the file or falling back.
    QVERIFY(r.alarm.RetryTimer->isActive());
    QCOMPARE(r.fake.dialogs.notices(), QStringList{Texts::soundOutputLost().arg(gone.detail)});
    // Still away: tried again and again, told no more. No file is given up.
    for (int i = 0; i < 3; ++i) {
        // Cleared each round, so opened() shows only what this retry opened.
        r.fake.media.calls.clear();
        // The retry slot runs directly instead of waiting for the timer.
        r.run(&AlarmSequence::RetryTimerTimer);
        r.deliver();
        // Each retry reopens the same file and keeps the timer going.
        QCOMPARE(r.opened(), QStringList{"wake.mp3"});
        QVERIFY(r.alarm.RetryTimer->isActive());
    }
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    // Output loss is not a missing library: the alarm tone stays silent.
    QVERIFY(!r.fake.alarmTone.sounding);
    // Back.
    r.fake.media.failOpens(std::nullopt);
    r.run(&AlarmSequence::RetryTimerTimer);
    r.deliver();
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.fake.media.openPath, r.music(QStringLiteral("wake.mp3")));
    // The first open that succeeds stops the retry timer.
    QVERIFY(!r.alarm.RetryTimer->isActive());
    // Once only; a new outage later is told again.
    r.fake.media.fail(gone.kind, gone.detail);
    r.deliver();
    // A second outage after recovery brings a second notice.
    QCOMPARE(r.fake.dialogs.notices().size(), 2);
    // A stop ends the tries.
    r.run(&AlarmSequence::stop);
    // Stop cancels the pending retry, and nothing in the whole run was an error.
    QVERIFY(!r.alarm.RetryTimer->isActive());
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestAlarm::withoutLibmpvTheAlarmRingsTheTone() {
    AlarmRig r;
    r.controls.list = true;
    r.playlist({r.music(QStringLiteral("a.mp3"))});
    QVERIFY(r.alarm.readPlayList());
    // Every open fails as if the player library could not be loaded, with the loader's message as
    // the detail.
    r.fake.media.failOpens(MediaDevice::Fault{
        MediaDevice::Fault::Kind::NoLibrary,
        QStringLiteral("libmpv.so.2: cannot open shared object file: No such file or directory")});
    r.startAlarm();
    r.deliver();
    // The alarm rings the tone in place of the music.
    QVERIFY(r.fake.alarmTone.sounding);
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    const QString notice = r.fake.dialogs.notices()[0];
    QVERIFY2(notice.startsWith(QStringLiteral("播放音樂需要 libmpv2 套件")), qPrintable(notice));
    QVERIFY(notice.contains(Texts::alarmToneInstead()));
    // One notice: the libmpv text, the tone text and, at its end, the loader's detail.
    QVERIFY(notice.endsWith(QStringLiteral("No such file or directory")));
    QCOMPARE(r.controls.look, kPlaying);
    // The controls look as if music plays, with the tone's name shown as the file.
    QCOMPARE(r.controls.fileName, Texts::alarmToneName());
    QVERIFY(r.alarm.isPlaying());
    // isPlaying() is true for the tone, but there is no file to report.
    QVERIFY(r.alarm.playingFile().isEmpty());
    // It rings until stopped.
    r.run(&AlarmSequence::stop);
    QVERIFY(!r.fake.alarmTone.sounding);
    QVERIFY(!r.alarm.isPlaying());
}

void TestAlarm::withoutLibmpvPlayIsRefused() {
    // Not an alarm: said, with no tone.
    AlarmRig r;
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.fake.media.failOpens(
        MediaDevice::Fault{MediaDevice::Fault::Kind::NoLibrary, QStringLiteral("gone")});
    r.run(&AlarmSequence::play);
    r.deliver();
    // The notice is the libmpv text with an empty first argument and the fault's detail as the
    // second.
    QCOMPARE(r.fake.dialogs.notices(),
             QStringList{Texts::musicNeedsLibmpv().arg(QString(), "gone")});
    QVERIFY(!r.fake.alarmTone.sounding);
    // Play ends Stopped, and no tone sounds outside an alarm.
    QCOMPARE(r.controls.look, kStopped);
}

void TestAlarm::stalledFileFallsBack() {
    // A file on a mount that stopped answering: the default sound plays
    // instead (the device opens it with a fresh helper).
    AlarmRig r;
    const QString wake = r.music(QStringLiteral("wake.mp3"));
    QVERIFY(QFile(wake).copy(r.fake.file(QStringLiteral("default.wma"))));
    r.chooseFile(wake);
    r.startAlarm();
    r.deliver();
    // A stall carries no detail; the notice uses the stall text instead.
    r.fake.media.fail(MediaDevice::Fault::Kind::Stalled, {});
    r.deliver();
    QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QCOMPARE(r.fake.dialogs.notices().size(), 1);
    QVERIFY(r.fake.dialogs.notices()[0].contains(Texts::playerStalled()));
}

void TestAlarm::stoppedPlayerIsNotTheFilesFault_data() {
    // How the player went: killed, crashed, or stopped by a signal until it
    // was replaced.
    QTest::addColumn<QString>("music"); // file, one-entry list, list
    QTest::addColumn<QString>("detail");
    // Three details times three kinds of music make nine rows.
    for (const char* detail : {"Killed", "Segmentation fault", "Stopped (signal)"}) {
        QTest::addRow("alarm's file, %s", detail) << "file" << detail;
        QTest::addRow("alarm's one-entry list, %s", detail) << "one-entry list" << detail;
        QTest::addRow("list played by the user, %s", detail) << "list" << detail;
    }
}

void TestAlarm::stoppedPlayerIsNotTheFilesFault() {
    // The music player stopped mid-play: said as that, not as a file that
    // cannot play or a list of which nothing plays. The alarm goes on as
    // after any failure: the default sound, or the next entry of a list.
    QFETCH(QString, music);
    QFETCH(QString, detail);
    AlarmRig r;
    const QString a = r.music(QStringLiteral("a.mp3"));
    QVERIFY(QFile(a).copy(r.fake.file(QStringLiteral("default.wma"))));
    // Repeat is on in every row, so a crash is the only thing that can end the music.
    r.controls.repeating = true;
    if (music == u"file") {
        r.chooseFile(a);
    } else {
        QStringList list{a};
        if (music == u"list")
            list << r.music(QStringLiteral("b.mp3")) << r.music(QStringLiteral("c.mp3"));
        r.playlist(list);
        r.controls.list = true;
        QVERIFY(r.alarm.readPlayList());
    }
    // The repeat setting is pushed before play starts, as the tick does.
    r.run(&AlarmSequence::pushRepeat);
    // Only the list row is played by the user; the file and one-entry rows run as an alarm.
    if (music == u"list")
        r.run(&AlarmSequence::play);
    else
        r.startAlarm();
    r.deliver();
    // It played a while, through a whole round of the list.
    r.finish();
    // The path playing at the crash is taken for the warning expected next, which names it and
    // "stopped".
    const QString playing = r.fake.media.openPath;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(playing) +
                                                          QStringLiteral(".*stopped")));
    // A crash of the player, with the row's detail as its text.
    r.fake.media.fail(MediaDevice::Fault::Kind::Crashed, detail);
    r.deliver();
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
    if (music == u"list") {
        // For the user's list: a twice at the start, b after the finish, then c after the crash,
        // with the crashed entry not blamed.
        QCOMPARE(r.opened().mid(2), QStringList({"b.mp3", "c.mp3"}));
        QCOMPARE(r.fake.dialogs.notices(), QStringList{Texts::playerStoppedUnexpectedly()});
        // Told once, however often it stops.
        r.finish();
        r.finish();
        // A second crash later on.
        r.fake.media.fail(MediaDevice::Fault::Kind::Crashed, detail);
        r.deliver();
        QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
        // Still one notice, and the music goes on.
        QCOMPARE(r.fake.dialogs.notices().size(), 1);
    } else {
        // An alarm's file or one-entry list falls back to default.wma, with the stopped-player
        // text inside the fallback notice.
        QCOMPARE(r.opened().last(), QStringLiteral("default.wma"));
        QCOMPARE(r.fake.dialogs.notices(), QStringList{Texts::alarmFellBackToDefault().arg(
                                               Texts::playerStoppedUnexpectedly())});
    }
}

void TestAlarm::tellsWhatPlays() {
    // What the tray and others read: music plays, and which file.
    AlarmRig r;
    r.controls.repeating = false;
    // Counts every playingChanged signal from here on.
    QSignalSpy changed(&r.alarm, &AlarmSequence::playingChanged);
    const QString a = r.music(QStringLiteral("a.mp3"));
    r.chooseFile(a);
    QVERIFY(!r.alarm.isPlaying());
    r.run(&AlarmSequence::play);
    QVERIFY(r.alarm.isPlaying());
    QCOMPARE(r.alarm.playingFile(), a);
    // Starting play emits the signal once.
    QCOMPARE(changed.size(), 1);
    // The fake's own finish, with repeat off, ends play outright.
    r.fake.media.finish();
    r.deliver();
    QVERIFY(!r.alarm.isPlaying());
    // The end of play emits the signal a second time.
    QCOMPARE(changed.size(), 2);
}

// A QCoreApplication gives the tests an event loop for posted answers without a widget
// application.
QTEST_GUILESS_MAIN(TestAlarm)
#include "tst_alarm.moc"
