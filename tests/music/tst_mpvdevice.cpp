// SPDX-License-Identifier: GPL-3.0-or-later
// The real libmpv backend, end to end, in real time but bounded. Audio goes to
// mpv's null output, never to the machine's speakers.
#include "ErrorOf.h"
#include "core/AppError.h"
#include "music/TMediaPlayer.h"
#include "platform/mpv/MpvMediaDevice.h"

#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {
const QString kFixtures = QStringLiteral(TS_FIXTURES_DIR);
constexpr int kEndWithinMs = 6000;

QString fixture(const QString& name) {
    return kFixtures + u'/' + name;
}

// The names of this process's threads; mpv names its own "mpv/...".
QStringList threadNames() {
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

bool libmpvMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libmpv.so");
}

struct Device {
    Device() {
        media.setEndHandler([this](MediaDevice::PlayEnd end) { ends << end; });
    }
    MpvMediaDevice media{QStringLiteral("null")};
    QList<MediaDevice::PlayEnd> ends;
};
} // namespace

class TestMpvDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playsToTheEnd_data();
    void playsToTheEnd();
    void playerReplaysWithRewind();
    void notAudio_data();
    void notAudio();
    void noAudioOutput();
    void namesAreLocalFiles_data();
    void namesAreLocalFiles();
    void closeCutsThePlayShort();
    void pauseHoldsThePosition();
    void defaultSoundIsInstalled();
    void missingLibrary();
    void noScriptsWhilePlaying();
    void restsWhenNothingPlays();
    void staysAwakeWhilePlaying();
    void resumesWhereItRested();
    void restsAtTheEndAndPlaysAgain();
};

void TestMpvDevice::playsToTheEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("mp3") << "tone-1s.mp3";
    QTest::newRow("wma") << "tone-1s.wma";
}

void TestMpvDevice::playsToTheEnd() {
    QFETCH(QString, file);
    Device d;
    const MediaDevice::Result opened = d.media.open(fixture(file));
    QVERIFY2(opened.ok, qPrintable(opened.error));
    MediaDevice::Status status = d.media.status();
    QCOMPARE(status.mode, MediaDevice::Mode::Stopped);
    // At the start; mpv counts a WMA file's first frames from a little after 0.
    QVERIFY2(status.position < 150, qPrintable(QString::number(status.position)));
    QVERIFY2(status.length > 900 && status.length < 1200,
             qPrintable(QString::number(status.length)));

    d.media.play();
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kEndWithinMs);
    QCOMPARE(d.ends[0], MediaDevice::PlayEnd::Ended);
    status = d.media.status();
    QCOMPARE(status.mode, MediaDevice::Mode::Stopped);
    QCOMPARE(status.position, status.length);
    // At the end there is nothing to play.
    d.media.play();
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Stopped);
    d.media.close();
    QCOMPARE(d.ends.size(), 1);
}

void TestMpvDevice::playerReplaysWithRewind() {
    MpvMediaDevice media(QStringLiteral("null"));
    TMediaPlayer player(media);
    QList<TMediaPlayer::NotifyResult> results;
    player.OnNotify = [&] {
        results << player.NotifyValue();
        // The single-file repeat: play again after a successful end, once.
        if (results.size() == 1)
            player.Play();
    };
    player.FileName = fixture(QStringLiteral("tone-1s.mp3"));
    player.Open();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 2 * kEndWithinMs);
    QCOMPARE(results, QList({TMediaPlayer::NotifyResult::Successful,
                             TMediaPlayer::NotifyResult::Successful}));
    player.Close();
}

void TestMpvDevice::notAudio_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("text named .mp3")
        << fixture(QStringLiteral("corrupt.mp3")) << "unrecognized file format";
    QTest::newRow("missing file") << fixture(QStringLiteral("no-such.mp3")) << "loading failed";
    QTest::newRow("a directory") << kFixtures << "unrecognized file format";
}

void TestMpvDevice::notAudio() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    MpvMediaDevice media(QStringLiteral("null"));
    TMediaPlayer player(media);
    player.FileName = path;
    QString message;
    try {
        player.Open();
    } catch (const AppError& e) {
        message = e.message();
    }
    QCOMPARE(message, error);
    QVERIFY(!player.isOpen());
    // The device is still good for the next file.
    player.FileName = fixture(QStringLiteral("tone-1s.wma"));
    player.Open();
    QVERIFY(player.isOpen());
    QVERIFY(media.status().length > 0);
}

void TestMpvDevice::noAudioOutput() {
    // A machine whose sound does not work says so when the file is opened,
    // not by playing nothing later.
    MpvMediaDevice media(QStringLiteral("no-such-output"));
    const MediaDevice::Result opened = media.open(fixture(QStringLiteral("tone-1s.mp3")));
    QVERIFY(!opened.ok);
    QCOMPARE(opened.error, QStringLiteral("audio output initialization failed"));
}

void TestMpvDevice::namesAreLocalFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("like a web address") << "http://localhost/tone.mp3";
    QTest::newRow("like standard input") << "-";
}

void TestMpvDevice::namesAreLocalFiles() {
    // Names that mpv alone would take for a stream, relative to the current
    // directory where such files exist.
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("http:/localhost")));
    QVERIFY(QFile::copy(fixture(QStringLiteral("tone-1s.mp3")), dir.filePath(name)));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    MpvMediaDevice media(QStringLiteral("null"));
    const MediaDevice::Result opened = media.open(name);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QVERIFY(media.status().length > 900);
}

void TestMpvDevice::closeCutsThePlayShort() {
    MpvMediaDevice media(QStringLiteral("null"));
    TMediaPlayer player(media);
    QList<TMediaPlayer::NotifyResult> results;
    player.OnNotify = [&] { results << player.NotifyValue(); };
    player.FileName = fixture(QStringLiteral("tone-5s.mp3"));
    player.Open();
    player.Play();
    QTest::qWait(300);
    player.Close();
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0], TMediaPlayer::NotifyResult::Aborted);
    // A while later nothing more came.
    QTest::qWait(1500);
    QCOMPARE(results.size(), 1);

    // The device itself reports the cut.
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-5s.mp3"))).ok);
    d.media.play();
    QTest::qWait(200);
    d.media.close();
    QCOMPARE(d.ends, QList{MediaDevice::PlayEnd::CutShort});
    QTest::qWait(1000);
    QCOMPARE(d.ends.size(), 1);
}

void TestMpvDevice::pauseHoldsThePosition() {
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-5s.mp3"))).ok);
    d.media.play();
    QTRY_VERIFY(d.media.status().position > 0);
    d.media.pause();
    const qint64 held = d.media.status().position;
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Paused);
    QTest::qWait(700);
    QVERIFY(d.ends.isEmpty());
    QVERIFY(qAbs(d.media.status().position - held) < 50);
    QVERIFY(held < d.media.status().length);
    QVERIFY(d.media.resume());
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QTRY_VERIFY(d.media.status().position > held + 100);
    d.media.close();
    QCOMPARE(d.ends, QList{MediaDevice::PlayEnd::CutShort});
}

void TestMpvDevice::defaultSoundIsInstalled() {
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/default.wma");
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    Device d;
    QVERIFY(d.media.open(path).ok);
    const qint64 length = d.media.status().length;
    QVERIFY2(length > 2000 && length < 10000, qPrintable(QString::number(length)));
}

void TestMpvDevice::missingLibrary() {
    // What the error report shows on a machine without libmpv.
    MpvMediaDevice media(QStringLiteral("null"), QStringLiteral("libts-no-such-mpv.so.2"));
    TMediaPlayer player(media);
    player.FileName = fixture(QStringLiteral("tone-1s.mp3"));
    // The system's own words, in the user's language, naming the library.
    const QString error = errorOf([&] { player.Open(); });
    QVERIFY2(error.startsWith(QStringLiteral("libts-no-such-mpv.so.2: ")), qPrintable(error));
    QVERIFY2(error.endsWith(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(error));
    QVERIFY(!player.isOpen());
    QVERIFY(!media.isAwake());
    QVERIFY_THROWS_EXCEPTION(AppError, player.Play());
}

void TestMpvDevice::noScriptsWhilePlaying() {
    QVERIFY(!libmpvMapped());
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-5s.mp3"))).ok);
    d.media.play();
    QTRY_VERIFY(d.media.status().position > 0);
    // mpv runs each built-in script in a Lua interpreter of its own thread.
    const QStringList names = threadNames();
    QVERIFY2(names.filter(QStringLiteral("mpv/")).size() > 0, qPrintable(names.join(u',')));
    QVERIFY2(names.filter(QStringLiteral("lua")).isEmpty(), qPrintable(names.join(u',')));
    d.media.close();
    d.media.rest();
    QVERIFY(!d.media.isAwake());
    QVERIFY2(threadNames().filter(QStringLiteral("mpv/")).isEmpty(),
             qPrintable(threadNames().join(u',')));
    QVERIFY(!libmpvMapped());
}

void TestMpvDevice::restsWhenNothingPlays() {
    MpvMediaDevice media(QStringLiteral("null"));
    QVERIFY(!media.isAwake());
    QVERIFY(media.open(fixture(QStringLiteral("tone-1s.mp3"))).ok);
    QVERIFY(media.isAwake());
    media.close();
    QTRY_VERIFY_WITH_TIMEOUT(!media.isAwake(), MpvMediaDevice::kRestAfterMs + 3000);
    QVERIFY(!libmpvMapped());
    // A failed open rests too.
    QVERIFY(!media.open(fixture(QStringLiteral("corrupt.mp3"))).ok);
    QTRY_VERIFY_WITH_TIMEOUT(!media.isAwake(), MpvMediaDevice::kRestAfterMs + 3000);
}

void TestMpvDevice::staysAwakeWhilePlaying() {
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-5s.mp3"))).ok);
    d.media.play();
    d.media.rest();
    QTest::qWait(MpvMediaDevice::kRestAfterMs + 500);
    QVERIFY(d.media.isAwake());
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QVERIFY(d.ends.isEmpty());
}

void TestMpvDevice::resumesWhereItRested() {
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-5s.mp3"))).ok);
    d.media.play();
    QTRY_VERIFY(d.media.status().position > 300);
    d.media.pause();
    const MediaDevice::Status held = d.media.status();
    d.media.rest();
    QVERIFY(!d.media.isAwake());
    const MediaDevice::Status resting = d.media.status();
    QCOMPARE(resting.mode, MediaDevice::Mode::Paused);
    QCOMPARE(resting.position, held.position);
    QCOMPARE(resting.length, held.length);

    QVERIFY(d.media.resume());
    QVERIFY(d.media.isAwake());
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QVERIFY2(qAbs(d.media.status().position - held.position) < 150,
             qPrintable(QString::number(d.media.status().position)));
    QTRY_VERIFY(d.media.status().position > held.position + 100);
    d.media.close();
    QCOMPARE(d.ends, QList{MediaDevice::PlayEnd::CutShort});
}

void TestMpvDevice::restsAtTheEndAndPlaysAgain() {
    // The repeat of a single file may come after the device rested.
    Device d;
    QVERIFY(d.media.open(fixture(QStringLiteral("tone-1s.mp3"))).ok);
    d.media.play();
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kEndWithinMs);
    d.media.rest();
    QVERIFY(!d.media.isAwake());
    MediaDevice::Status status = d.media.status();
    QCOMPARE(status.mode, MediaDevice::Mode::Stopped);
    QVERIFY(status.length > 900);
    QCOMPARE(status.position, status.length);
    // At the end there is nothing to play, and nothing wakes the device.
    d.media.play();
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Stopped);
    QVERIFY(!d.media.isAwake());

    d.media.seekToStart();
    QCOMPARE(d.media.status().position, 0);
    d.media.play();
    QVERIFY(d.media.isAwake());
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 2, kEndWithinMs);
    QCOMPARE(d.ends, QList({MediaDevice::PlayEnd::Ended, MediaDevice::PlayEnd::Ended}));
}

QTEST_GUILESS_MAIN(TestMpvDevice)
#include "tst_mpvdevice.moc"
