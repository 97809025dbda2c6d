// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRig.h"
#include "core/FileName.h"
#include "core/Texts.h"

#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Look = std::optional<TransportLook>;
const Look kStart = std::nullopt;
const Look kPlaying = TransportLook::Playing;
const Look kReady = TransportLook::Ready;
const Look kStopped = TransportLook::Stopped;
} // namespace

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
    void missingEntryEndsTheList();
    void listStartFailures_data();
    void listStartFailures();
    void failuresKeepTheLook();
    void repeatThatCannotRewindIsReported();
    void aNameOfAnyBytesPlays();
};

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
    QCOMPARE(r.controls.look, kReady);
    QCOMPARE(r.mode(), MediaDevice::Mode::Playing);
    r.run(&AlarmSequence::stop);
    QCOMPARE(r.controls.look, kStopped);
    QVERIFY(!r.alarm.MediaPlayer1->isOpen());
    QVERIFY(r.alarm.MediaPlayer1->Shareable);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestAlarm::chooseFile_data() {
    QTest::addColumn<QString>("choice"); // chosen, cancelled, missing
    QTest::newRow("a file is chosen") << "chosen";
    QTest::newRow("cancelled") << "cancelled";
    QTest::newRow("the chosen file does not exist") << "missing";
}

void TestAlarm::chooseFile() {
    QFETCH(QString, choice);
    AlarmRig r;
    r.chooseFile(r.music(QStringLiteral("old.mp3")));
    r.run(&AlarmSequence::play);
    r.fake.media.calls.clear();

    const QString path = choice == u"chosen"    ? r.music(QStringLiteral("新歌.mp3"))
                         : choice == u"missing" ? r.missing(QStringLiteral("gone.mp3"))
                                                : QString();
    r.fake.dialogs.clear();
    r.chooseFile(path);

    // The music stops first, whatever the choice.
    QCOMPARE(r.fake.media.calls.value(0), QStringLiteral("close"));
    QCOMPARE(r.fake.dialogs.shown.size(), 1);
    QCOMPARE(r.fake.dialogs.shown[0].kind, FakeDialogs::Kind::OpenFile);
    QCOMPARE(r.fake.dialogs.shown[0].text, QStringLiteral(".mp3,*.wma|*.mp3;*.wma"));
    if (choice == u"chosen") {
        QCOMPARE(r.alarm.OpenDialog1.FileName, path);
        QCOMPARE(r.alarm.MediaPlayer1->FileName, path);
        QCOMPARE(r.controls.fileName, QStringLiteral("新歌.mp3"));
        QCOMPARE(r.fake.media.openPath, path);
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
    QCOMPARE(r.alarm.MediaPlayer1->AutoRewind, repeat);
    for (int i = 0; i < 3; ++i)
        r.finish();
    const int plays = repeat ? 4 : 1;
    QCOMPARE(r.plays(), plays);
    QCOMPARE(r.fake.media.calls.count(u"seek"), plays - 1);
    QCOMPARE(r.opened(), QStringList{"a.mp3"});
    QCOMPARE(r.mode(), repeat ? MediaDevice::Mode::Playing : MediaDevice::Mode::Stopped);
    QVERIFY(r.fake.dialogs.errors().isEmpty());
}

void TestAlarm::playWithoutFile() {
    AlarmRig r;
    r.run(&AlarmSequence::play);
    QCOMPARE(r.fake.dialogs.notices(), QStringList{"沒有音樂檔喔!!請先讀檔嘿!!"});
    QVERIFY(r.fake.media.calls.isEmpty());
    QCOMPARE(r.controls.look, kStart);
}

void TestAlarm::listInOrder_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("played");
    // The list start plays entry 0 and restarts it at once.
    QTest::newRow("once") << false << QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3"};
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
    QVERIFY(r.controls.fileName.isEmpty());
    r.deliver();
    // The restart wrote entry 0 at once.
    QCOMPARE(r.controls.fileName, QStringLiteral("a.mp3"));
    QCOMPARE(r.alarm.PlayIndex, 1);
    for (int i = 0; i < 5; ++i)
        r.finish();
    QCOMPARE(r.opened(), played);
    QCOMPARE(r.controls.fileName, played.last());
    QCOMPARE(r.controls.look, kPlaying);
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
        for (int i = 0; i < 30; ++i)
            r.finish();
        return r.opened();
    };
    const QStringList repeated = walk(true);
    QCOMPARE(repeated.size(), 32);
    QCOMPARE(repeated.first(), QStringLiteral("a.mp3"));
    for (const QString& name : repeated)
        QVERIFY(QStringList({"a.mp3", "b.mp3", "c.mp3"}).contains(name));
    QCOMPARE(QSet<QString>(repeated.begin(), repeated.end()).size(), 3);
    QCOMPARE(walk(true), repeated);

    // Without repeat the walk ends once the last entry has been picked.
    const QStringList once = walk(false);
    QVERIFY(once.size() < 32);
    QCOMPARE(once.last(), QStringLiteral("c.mp3"));
    QCOMPARE(once.count(u"c.mp3"), 1);
}

void TestAlarm::missingEntryEndsTheList() {
    AlarmRig r;
    r.playlist({r.music(QStringLiteral("a.mp3")), r.missing(QStringLiteral("gone.mp3")),
                r.music(QStringLiteral("c.mp3"))});
    r.controls.repeating = false;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    r.finish();
    QCOMPARE(r.controls.fileName, QStringLiteral("gone.mp3"));
    QCOMPARE(r.alarm.PlayIndex, 2);
    // Nothing plays, so nothing reports: the list ends here, quietly.
    r.finish();
    QCOMPARE(r.opened(), QStringList({"a.mp3", "a.mp3"}));
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

void TestAlarm::listStartFailures_data() {
    QTest::addColumn<QByteArray>("file"); // "-": no file
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no playlist") << QByteArray("-")
                                 << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                 << QStringList{};
    QTest::newRow("zero bytes") << QByteArray() << QStringList{"沒有音樂清單檔案或者清單檔案錯誤"}
                                << QStringList{};
    QTest::newRow("no entry") << QByteArray("\r\nno marks\r\n") << QStringList{}
                              << QStringList{"List index out of bounds (0)"};
}

void TestAlarm::listStartFailures() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, errors);
    AlarmRig r;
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
    QVERIFY(r.fake.media.calls.isEmpty());
    QCOMPARE(r.controls.look, kStart);
}

void TestAlarm::failuresKeepTheLook() {
    AlarmRig r;
    r.run(&AlarmSequence::pauseOrResume);
    QCOMPARE(r.fake.dialogs.errors(), QStringList{"No MCI device open."});
    QCOMPARE(r.controls.look, kStart);

    // A file the device cannot open: its own text, the handler ends there.
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.run(&AlarmSequence::stop);
    r.fake.media.failNextOpen(QStringLiteral("unrecognized file format"));
    r.run(&AlarmSequence::play);
    QCOMPARE(r.fake.dialogs.errors().last(), QStringLiteral("unrecognized file format."));
    QCOMPARE(r.controls.look, kStopped);
    QVERIFY(!r.alarm.MediaPlayer1->isOpen());

    // In the list walk the index stays, and the list ends.
    r.playlist({r.music(QStringLiteral("a.mp3")), r.music(QStringLiteral("b.mp3"))});
    r.controls.repeating = false;
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    QCOMPARE(r.alarm.PlayIndex, 1);
    r.fake.media.failNextOpen({});
    r.finish();
    QCOMPARE(r.fake.dialogs.errors().last(), QStringLiteral("Unknown error code."));
    QCOMPARE(r.alarm.PlayIndex, 1);
    QCOMPARE(r.controls.fileName, QStringLiteral("b.mp3"));
}

void TestAlarm::repeatThatCannotRewindIsReported() {
    // A repeating file whose rewind fails would otherwise stop in silence.
    AlarmRig r;
    r.chooseFile(r.music(QStringLiteral("a.mp3")));
    r.run(&AlarmSequence::play);
    r.deliver();
    r.fake.media.failNextSeek(QStringLiteral("seek failed"));
    r.finish();
    QCOMPARE(r.fake.dialogs.errors(), QStringList{"seek failed."});
}

void TestAlarm::aNameOfAnyBytesPlays() {
    // A Big5 name on a UTF-8 desktop, as the folder import lists it.
    AlarmRig r;
    const QString path = r.missing(FileName::decode("\xa6\xad\xa6\x77.mp3"));
    const int fd = open(FileName::encode(path).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    close(fd);
    r.playlist({path});
    r.controls.list = true;
    r.run(&AlarmSequence::play);
    r.deliver();
    // It plays; the default sound does not stand in for it.
    QCOMPARE(r.opened().value(0), FileName::decode("\xa6\xad\xa6\x77.mp3"));
    QVERIFY(r.fake.dialogs.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestAlarm)
#include "tst_alarm.moc"
