// SPDX-License-Identifier: GPL-3.0-or-later
// The audio backend end to end: the program's own executable as the music
// helper, libmpv in it, in real time but bounded. Audio goes to mpv's null
// output, never to the machine's speakers.
#include "core/FileName.h"
#include "core/Texts.h"
#include "music/TMediaPlayer.h"
#include "platform/mpv/HelperMediaDevice.h"

#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace {
const QString kFixtures = QStringLiteral(TS_FIXTURES_DIR);
constexpr int kWithinMs = 8000;
using Kind = MediaDevice::Fault::Kind;

QString fixture(const QString& name) {
    return kFixtures + u'/' + name;
}

HelperMediaDevice::Options options(int restAfterMs = 60000) {
    HelperMediaDevice::Options o;
    o.program = QStringLiteral(TS_PROGRAM);
    o.audioOutput = QStringLiteral("null");
    o.restAfterMs = restAfterMs;
    o.openTimeoutMs = 4000;
    o.stallTimeoutMs = 1500;
    return o;
}

// Whether the process runs (a zombie has ended).
bool alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

// The names of a process's threads; mpv names its own "mpv/...".
QStringList threadNames(qint64 pid) {
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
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

// A device and what it said.
struct Device {
    explicit Device(HelperMediaDevice::Options o = options()) : media(std::move(o)) {
        media.setOpenHandler([this](const std::optional<MediaDevice::Fault>& fault) {
            ++answers;
            openFault = fault;
        });
        media.setEndHandler([this](MediaDevice::PlayEnd end, const MediaDevice::Fault& fault) {
            ends << end;
            endFault = fault;
        });
    }
    // Opens `path` and waits for the answer; true when it opened.
    bool open(const QString& path) {
        const int before = answers;
        media.open(FileName::encode(path));
        if (!QTest::qWaitFor([&] { return answers > before; }, kWithinMs))
            return false;
        return !openFault;
    }
    HelperMediaDevice media;
    int answers = 0;
    std::optional<MediaDevice::Fault> openFault;
    QList<MediaDevice::PlayEnd> ends;
    MediaDevice::Fault endFault;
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
    void nameThatIsNotUtf8();
    void closeCutsThePlayShort();
    void pauseHoldsThePosition();
    void defaultSoundIsInstalled();
    void missingLibrary();
    void musicStaysOutOfTheProgram();
    void restsWhenNothingPlays();
    void resumesWhereItRested();
    void crashIsAFailedPlay();
    void unansweringHelperIsReplaced();
    void stoppedHelperReachesThePlayer_data();
    void stoppedHelperReachesThePlayer();
    void openNeverWaits();
    void helperEndsWithTheDevice();
    void noOrphanWhenTheProgramDies();
    void reapedWithoutPidfd_data();
    void reapedWithoutPidfd();
};

void TestMpvDevice::playsToTheEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("mp3") << "tone-1s.mp3";
    QTest::newRow("wma") << "tone-1s.wma";
}

void TestMpvDevice::playsToTheEnd() {
    QFETCH(QString, file);
    Device d;
    QVERIFY2(d.open(fixture(file)), qPrintable(d.openFault ? d.openFault->detail : QString()));
    MediaDevice::Status status = d.media.status();
    QCOMPARE(status.mode, MediaDevice::Mode::Stopped);
    QVERIFY2(status.length > 900 && status.length < 1200,
             qPrintable(QString::number(status.length)));
    d.media.play();
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kWithinMs);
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
    HelperMediaDevice media(options());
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
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 2 * kWithinMs);
    QCOMPARE(results, QList({TMediaPlayer::NotifyResult::Successful,
                             TMediaPlayer::NotifyResult::Successful}));
    player.Close();
}

void TestMpvDevice::notAudio_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("detail");
    QTest::newRow("text named .mp3")
        << fixture(QStringLiteral("corrupt.mp3")) << Kind::Unplayable << "unrecognized file format";
    QTest::newRow("missing file") << fixture(QStringLiteral("no-such.mp3")) << Kind::Missing
                                  << "No such file or directory";
    QTest::newRow("a directory") << kFixtures << Kind::NotAFile << Texts::isAFolder();
    QTest::newRow("zero bytes") << "empty" << Kind::Unplayable << "";
    QTest::newRow("cut short") << "truncated" << Kind::Unplayable << "";
    // mpv reads through the zeros looking for a frame: refused, or given up
    // when its time is up, whichever comes first.
    QTest::newRow("2 GB of nothing") << "sparse" << Kind::Stalled << "";
}

void TestMpvDevice::notAudio() {
    QFETCH(QString, path);
    QFETCH(Kind, kind);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    if (path == u"sparse") {
        QFile file(dir.filePath(QStringLiteral("sparse.mp3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
        path = file.fileName();
    }
    if (path == u"empty" || path == u"truncated") {
        QFile source(fixture(QStringLiteral("tone-1s.mp3")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile file(dir.filePath(path + QStringLiteral(".mp3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (path == u"truncated")
            file.write(source.read(200));
        path = file.fileName();
    }
    Device d;
    QVERIFY(!d.open(path));
    QVERIFY(d.openFault);
    if (kind == Kind::Stalled && d.openFault->kind == Kind::Unplayable)
        kind = Kind::Unplayable;
    QCOMPARE(d.openFault->kind, kind);
    if (!detail.isEmpty())
        QCOMPARE(d.openFault->detail, detail);
    // The device is still good for the next file.
    QVERIFY(d.open(fixture(QStringLiteral("tone-1s.wma"))));
    QVERIFY(d.media.status().length > 0);
}

void TestMpvDevice::noAudioOutput() {
    // A machine whose sound does not work says so when the file is opened,
    // not by playing nothing later.
    HelperMediaDevice::Options o = options();
    o.audioOutput = QStringLiteral("no-such-output");
    Device d(o);
    QVERIFY(!d.open(fixture(QStringLiteral("tone-1s.mp3"))));
    QCOMPARE(d.openFault->kind, Kind::Output);
    QCOMPARE(d.openFault->detail, QStringLiteral("audio output initialization failed"));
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
    Device d;
    QVERIFY2(d.open(name), qPrintable(d.openFault ? d.openFault->detail : QString()));
    QVERIFY(d.media.status().length > 900);
}

void TestMpvDevice::nameThatIsNotUtf8() {
    // "鬧鐘" in Big5, as old Windows archives name their files.
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xBE\x78\xC4\xC1.mp3";
    QVERIFY(QFile::copy(fixture(QStringLiteral("tone-1s.mp3")), dir.filePath(QStringLiteral("x"))));
    QVERIFY(::rename(QFile::encodeName(dir.filePath(QStringLiteral("x"))).constData(),
                     name.constData()) == 0);
    Device d;
    QVERIFY2(d.open(FileName::decode(name)),
             qPrintable(d.openFault ? d.openFault->detail : QString()));
    QVERIFY(d.media.status().length > 900);
}

void TestMpvDevice::closeCutsThePlayShort() {
    HelperMediaDevice media(options());
    TMediaPlayer player(media);
    QList<TMediaPlayer::NotifyResult> results;
    player.OnNotify = [&] { results << player.NotifyValue(); };
    player.FileName = fixture(QStringLiteral("tone-5s.mp3"));
    player.Open();
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(media.status().position > 0, kWithinMs);
    player.Close();
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0], TMediaPlayer::NotifyResult::Aborted);
    // The helper answers in turn: once it has opened the next file, all it
    // said of the play cut short has come, and nothing more did.
    bool opened = false;
    player.OnOpened = [&] { opened = true; };
    player.FileName = fixture(QStringLiteral("tone-1s.mp3"));
    player.Open();
    QTRY_VERIFY_WITH_TIMEOUT(opened, kWithinMs);
    QCOMPARE(results.size(), 1);
}

void TestMpvDevice::pauseHoldsThePosition() {
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > 0, kWithinMs);
    d.media.pause();
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Paused);
    QTest::qWait(700);
    const qint64 held = d.media.status().position;
    QVERIFY(d.ends.isEmpty());
    QVERIFY(held > 0 && held < d.media.status().length);
    QTest::qWait(700);
    QCOMPARE(d.media.status().position, held);
    QVERIFY(d.media.resume());
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > held + 100, kWithinMs);
    d.media.close();
    QCOMPARE(d.ends, QList{MediaDevice::PlayEnd::CutShort});
}

void TestMpvDevice::defaultSoundIsInstalled() {
    const QString path =
        QFileInfo(QStringLiteral(TS_PROGRAM)).absolutePath() + QStringLiteral("/default.wma");
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    Device d;
    QVERIFY(d.open(path));
    const qint64 length = d.media.status().length;
    QVERIFY2(length > 2000 && length < 10000, qPrintable(QString::number(length)));
}

void TestMpvDevice::missingLibrary() {
    // What a machine without libmpv says: the loader's own words.
    HelperMediaDevice::Options o = options();
    o.library = QStringLiteral("libts-no-such-mpv.so.2");
    Device d(o);
    QVERIFY(!d.open(fixture(QStringLiteral("tone-1s.mp3"))));
    QCOMPARE(d.openFault->kind, Kind::NoLibrary);
    QVERIFY2(d.openFault->detail.startsWith(QStringLiteral("libts-no-such-mpv.so.2: ")),
             qPrintable(d.openFault->detail));
    QTRY_COMPARE_WITH_TIMEOUT(d.media.helperPid(), 0, kWithinMs);
}

void TestMpvDevice::musicStaysOutOfTheProgram() {
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > 0, kWithinMs);
    QVERIFY(!libmpvMapped());
    QVERIFY(
        threadNames(QCoreApplication::applicationPid()).filter(QStringLiteral("mpv/")).isEmpty());
    // mpv runs each built-in script in a Lua interpreter of its own thread.
    const QStringList names = threadNames(d.media.helperPid());
    QVERIFY2(names.filter(QStringLiteral("mpv/")).size() > 0, qPrintable(names.join(u',')));
    QVERIFY2(names.filter(QStringLiteral("lua")).isEmpty(), qPrintable(names.join(u',')));
}

void TestMpvDevice::restsWhenNothingPlays() {
    Device d(options(100));
    QCOMPARE(d.media.helperPid(), 0);
    QVERIFY(d.open(fixture(QStringLiteral("tone-1s.mp3"))));
    const qint64 pid = d.media.helperPid();
    QVERIFY(alive(pid));
    d.media.close();
    QTRY_COMPARE_WITH_TIMEOUT(d.media.helperPid(), 0, kWithinMs);
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
    // A failed open rests too.
    QVERIFY(!d.open(fixture(QStringLiteral("corrupt.mp3"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.media.helperPid(), 0, kWithinMs);
}

void TestMpvDevice::resumesWhereItRested() {
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > 1000, kWithinMs);
    d.media.pause();
    // Resting, the device lets its helper go: nothing it says from then on
    // moves the position.
    const MediaDevice::Status held = d.media.status();
    const qint64 pid = d.media.helperPid();
    d.media.rest();
    QCOMPARE(d.media.helperPid(), 0);
    QCOMPARE(d.media.status().mode, MediaDevice::Mode::Paused);
    QCOMPARE(d.media.status().position, held.position);
    QVERIFY(d.media.resume());
    QVERIFY(d.media.helperPid() != 0 && d.media.helperPid() != pid);
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > held.position + 300, kWithinMs);
    // From where it was, not from the start.
    QVERIFY(d.media.status().position > 1000);
    d.media.close();
    QCOMPARE(d.ends, QList{MediaDevice::PlayEnd::CutShort});
}

void TestMpvDevice::crashIsAFailedPlay() {
    // A decoder that crashes takes the helper, never the program.
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > 0, kWithinMs);
    const qint64 pid = d.media.helperPid();
    ::kill(pid_t(pid), SIGSEGV);
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kWithinMs);
    QCOMPARE(d.ends[0], MediaDevice::PlayEnd::Failed);
    QCOMPARE(d.endFault.kind, Kind::Crashed);
    // The signal's name, in the user's language.
    QCOMPARE(d.endFault.detail, QString::fromLocal8Bit(::strsignal(SIGSEGV)));
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
    // The file plays again, in a fresh helper, from where it was.
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.helperPid() != 0 && d.media.status().position > 0, kWithinMs);
    QVERIFY(d.media.helperPid() != pid);
}

void TestMpvDevice::unansweringHelperIsReplaced() {
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    d.media.play();
    QTRY_VERIFY_WITH_TIMEOUT(d.media.status().position > 0, kWithinMs);
    const qint64 pid = d.media.helperPid();
    ::kill(pid_t(pid), SIGSTOP);
    QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kWithinMs);
    QCOMPARE(d.ends[0], MediaDevice::PlayEnd::Failed);
    // Stopped by a signal: the player's doing, not a disk that hangs.
    QCOMPARE(d.endFault.kind, Kind::Crashed);
    QCOMPARE(d.endFault.detail, QString::fromLocal8Bit(::strsignal(SIGSTOP)));
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
    QVERIFY(d.open(fixture(QStringLiteral("tone-1s.mp3"))));
    QVERIFY(d.media.helperPid() != pid);
}

void TestMpvDevice::stoppedHelperReachesThePlayer_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << int(SIGKILL);
    QTest::newRow("stopped") << int(SIGSTOP);
}

void TestMpvDevice::stoppedHelperReachesThePlayer() {
    // A helper that goes or stops mid-play reaches the player's owner as a
    // player that stopped, with the signal's name: neither the file's fault
    // nor a stalled disk.
    QFETCH(int, signal);
    HelperMediaDevice media(options());
    TMediaPlayer player(media);
    QList<TMediaPlayer::Fault> faults;
    player.OnFault = [&](const TMediaPlayer::Fault& fault) { faults << fault; };
    player.FileName = fixture(QStringLiteral("tone-5s.mp3"));
    player.Open();
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(media.status().position > 0, kWithinMs);
    const qint64 pid = media.helperPid();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("music helper %1").arg(pid)));
    ::kill(pid_t(pid), signal);
    QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, kWithinMs);
    QCOMPARE(faults[0].fileName, player.FileName);
    QCOMPARE(faults[0].fault.kind, Kind::Crashed);
    QCOMPARE(faults[0].fault.detail, QString::fromLocal8Bit(::strsignal(signal)));
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
    player.Close();
}

void TestMpvDevice::openNeverWaits() {
    // A helper that hangs (as on a stalled mount) holds up neither the open
    // nor the event loop; the open fails once its time is up.
    Device d;
    QVERIFY(d.open(fixture(QStringLiteral("tone-1s.mp3"))));
    const qint64 pid = d.media.helperPid();
    ::kill(pid_t(pid), SIGSTOP);
    QElapsedTimer timer;
    timer.start();
    d.media.open(FileName::encode(fixture(QStringLiteral("tone-1s.wma"))));
    d.media.play();
    QVERIFY(timer.elapsed() < 100);
    QTRY_VERIFY_WITH_TIMEOUT(d.openFault.has_value() && d.answers == 2, kWithinMs);
    QCOMPARE(d.openFault->kind, Kind::Crashed);
    QVERIFY(d.ends.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
}

void TestMpvDevice::helperEndsWithTheDevice() {
    qint64 pid = 0;
    {
        Device d;
        QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
        d.media.play();
        pid = d.media.helperPid();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), kWithinMs);
}

void TestMpvDevice::noOrphanWhenTheProgramDies() {
    // A program killed outright takes its helper with it, even while the
    // helper's socket stays open elsewhere.
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("sleep 10 | \"$0\" --music-helper 3<&0 & echo $!; wait"),
                 QStringLiteral(TS_PROGRAM)});
    QVERIFY(shell.waitForReadyRead(kWithinMs));
    const qint64 helper = shell.readLine().trimmed().toLongLong();
    QTRY_VERIFY_WITH_TIMEOUT(alive(helper), kWithinMs);
    shell.kill();
    QVERIFY(shell.waitForFinished(kWithinMs));
    QTRY_VERIFY_WITH_TIMEOUT(!alive(helper), kWithinMs);
}

void TestMpvDevice::reapedWithoutPidfd_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("rested") << false;
    QTest::newRow("killed") << true;
}

void TestMpvDevice::reapedWithoutPidfd() {
    // On a kernel without pidfd_open a helper that goes, by itself or
    // killed, is reaped all the same: no zombie is left.
    QFETCH(bool, killed);
    HelperMediaDevice::Options o = options();
    o.pidfd = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no pidfd")));
    Device d(o);
    QVERIFY(d.open(fixture(QStringLiteral("tone-5s.mp3"))));
    const qint64 pid = d.media.helperPid();
    QVERIFY(alive(pid));
    if (killed) {
        d.media.play();
        ::kill(pid_t(pid), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(d.ends.size(), 1, kWithinMs);
        QCOMPARE(d.endFault.kind, Kind::Crashed);
    } else {
        d.media.rest();
    }
    QCOMPARE(d.media.helperPid(), 0);
    // A zombie keeps its /proc entry until it is reaped.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), kWithinMs);
}

QTEST_GUILESS_MAIN(TestMpvDevice)
#include "tst_mpvdevice.moc"
