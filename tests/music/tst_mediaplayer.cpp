// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "FakeMedia.h"
#include "core/AppError.h"
#include "music/TMediaPlayer.h"

#include <QtTest>

namespace {
using Result = TMediaPlayer::NotifyResult;

// Turns a notify result into a short code, so whole sequences can be compared as one string such
// as "A S"; Superseded gets "Sup" because "S" is already Successful.
QString letter(Result r) {
    switch (r) {
    case Result::Successful:
        return QStringLiteral("S");
    case Result::Superseded:
        return QStringLiteral("Sup");
    case Result::Aborted:
        return QStringLiteral("A");
    case Result::Failure:
        return QStringLiteral("F");
    }
    // Reached only for a value outside the four listed results; the empty code then shows up as a
    // visible gap in the joined string.
    return {};
}

// A player over a fake device; every notification's result is recorded.
struct Rig {
    Rig() {
        // The rig's paths are made up, so the fake device is told not to require the files to
        // exist.
        media.filesMustExist = false;
        player.FileName = QStringLiteral("/music/a.mp3");
        // Faults are kept as "file: detail" strings, such as "/music/a.mp3: timed out", so tests
        // can compare them directly.
        player.OnFault = [this](const TMediaPlayer::Fault& f) {
            faults << f.fileName + QStringLiteral(": ") + f.fault.detail;
        };
        // The result is read inside the notification, when NotifyValue holds it, and only then is
        // the test's own hook run; that hook may issue further commands.
        player.OnNotify = [this] {
            results << letter(player.NotifyValue());
            if (onNotify)
                onNotify();
        };
    }
    // Runs the posted notifications, and those they post, to the end.
    void deliver() {
        // A handler can post new notifications, for example by playing again, so several rounds
        // are run. The cap of ten keeps a handler that always reposts from looping forever.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // Runs a script of words: T / F set the notify request, "open", "play",
    // "pause", "close" are the player's commands, "finish" and "fail" end the
    // device's play.
    void run(const QString& script) {
        // Empty words are skipped, so extra spaces do nothing and an empty script runs no
        // commands.
        for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
            // An unknown word fails the test through QFAIL, which also returns from run.
            if (word == u"T" || word == u"F")
                player.setNotify(word == u"T");
            else if (word == u"open")
                player.Open();
            else if (word == u"play")
                player.Play();
            else if (word == u"pause")
                player.Pause();
            else if (word == u"close")
                player.Close();
            else if (word == u"finish")
                media.finish();
            else if (word == u"fail")
                media.fail();
            else
                QFAIL(qPrintable(word));
            // Delivering after every word keeps the results in script order, so "open play pause"
            // records the pause's "A" before the next word runs.
            deliver();
        }
    }

    // Media is declared before the player, so it is built first and destroyed last; the player
    // holds it for its whole life.
    FakeMedia media;
    TMediaPlayer player{media};
    QStringList results;
    QStringList faults;
    // An optional extra handler run after each recorded result; it is empty unless a test sets it.
    std::function<void()> onNotify;
};
} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void notifications_data();
    void notifications();
    void notificationIsPostedAndOrdered();
    void openClosesFirst();
    void openFailure_data();
    void openFailure();
    void failedPlayIsToldWithoutRequest();
    void needsAnOpenDevice();
    void rewindAtTheEnd();
    void emptyPlayAtTheEndCompletesAsNothing();
    void pauseAndResume();
    void resumeFailingPlaysAfresh();
    void destroyedPlayerIsNotCalled();
};

// The rig has already set FileName, so a second player over the same fake device is used to see
// the untouched defaults.
void TestMediaPlayer::defaults() {
    Rig r;
    TMediaPlayer player(r.media);
    QVERIFY(player.AutoRewind);
    QVERIFY(!player.isOpen());
    QVERIFY(player.FileName.isEmpty());
}

// Each row is a script plus the expected codes, joined by spaces. For example, "open play play
// finish" gives "Sup S": the second play supersedes the first, and the finish then reports
// success.
void TestMediaPlayer::notifications_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("results");
    QTest::newRow("open asks for none") << "open"
                                        << "";
    QTest::newRow("open with a true request") << "T open"
                                              << "S";
    QTest::newRow("open with a false request") << "F open"
                                               << "";
    QTest::newRow("close asks for none") << "open close"
                                         << "";
    QTest::newRow("close with a true request") << "open T close"
                                               << "S";
    QTest::newRow("the request is consumed once") << "T open close"
                                                  << "S";
    // A close with nothing open leaves the true request in place, so the later open consumes it
    // and reports "S".
    QTest::newRow("close of nothing keeps the request") << "T close open"
                                                        << "S";
    QTest::newRow("play asks for one") << "open play finish"
                                       << "S";
    QTest::newRow("play with a false request") << "open F play finish"
                                               << "";
    QTest::newRow("play with a true request") << "open T play finish"
                                              << "S";
    QTest::newRow("a failed play") << "open play fail"
                                   << "F";
    QTest::newRow("pause cuts the play short") << "open play pause"
                                               << "A";
    // The play that was cut short reports "A" first, and the pause then answers the true request
    // with "S".
    QTest::newRow("pause with a true request") << "open play T pause"
                                               << "A S";
    QTest::newRow("a play without request, paused") << "open F play pause"
                                                    << "";
    QTest::newRow("resume asks for one") << "open play pause pause finish"
                                         << "A S";
    QTest::newRow("resume with a false request") << "open play pause F pause finish"
                                                 << "A";
    QTest::newRow("pause of a stopped file keeps the request") << "open T pause close"
                                                               << "S";
    QTest::newRow("close cuts the play short") << "open play close"
                                               << "A";
    QTest::newRow("close with a true request during a play") << "open play T close"
                                                             << "A S";
    QTest::newRow("a new open cuts the play short") << "open play open"
                                                    << "A";
    QTest::newRow("a second play supersedes") << "open play play finish"
                                              << "Sup S";
    QTest::newRow("replay after the end") << "open play finish play finish"
                                          << "S S";
    QTest::newRow("nothing after a stop") << "open play close finish fail"
                                          << "A";
}

// An empty result list joins to "", which matches the rows that expect no notifications.
void TestMediaPlayer::notifications() {
    QFETCH(QString, script);
    QFETCH(QString, results);
    Rig r;
    r.run(script);
    QCOMPARE(r.results.join(u' '), results);
}

// No delivery runs between the commands, so both notifications are still queued when Pause
// returns, and they arrive in order: the abort, then the request.
void TestMediaPlayer::notificationIsPostedAndOrdered() {
    Rig r;
    r.player.Open();
    r.player.Play();
    r.player.setNotify(true);
    r.player.Pause();
    // Nothing runs inside the command that asked for it.
    QVERIFY(r.results.isEmpty());
    r.deliver();
    QCOMPARE(r.results, QStringList({"A", "S"}));
}

// Reopening an open player closes the first file on the device before opening the new one, as the
// call list shows.
void TestMediaPlayer::openClosesFirst() {
    Rig r;
    r.player.Open();
    r.player.FileName = QStringLiteral("/music/b.wma");
    r.player.Open();
    QCOMPARE(r.media.calls, QStringList({"open /music/a.mp3", "close", "open /music/b.wma"}));
    QVERIFY(r.player.isOpen());
    QCOMPARE(r.media.openPath, QStringLiteral("/music/b.wma"));
}

void TestMediaPlayer::openFailure_data() {
    QTest::addColumn<QString>("deviceText");
    QTest::newRow("the device's text") << "unrecognized file format";
    QTest::newRow("no text") << "";
}

void TestMediaPlayer::openFailure() {
    QFETCH(QString, deviceText);
    Rig r;
    r.player.Open();
    // The first open has already succeeded; only the second open is made to fail.
    r.media.failNextOpen(deviceText);
    r.player.setNotify(true);
    // The open answers later: nothing throws, and a play given meanwhile
    // waits for the file.
    QCOMPARE(errorOf([&] { r.player.Open(); }), QStringLiteral("<no error>"));
    r.player.Play();
    QVERIFY(r.faults.isEmpty());
    r.deliver();
    QCOMPARE(r.faults, QStringList{"/music/a.mp3: " + deviceText});
    QVERIFY(!r.player.isOpen());
    // The close before the open had the request; the play that never ran
    // reports nothing.
    QCOMPARE(r.results, QStringList{"S"});
    // The failed open left no file open, so Play raises the same error as in needsAnOpenDevice.
    QCOMPARE(errorOf([&] { r.player.Play(); }), QStringLiteral("沒有開啟的播放裝置"));
}

void TestMediaPlayer::failedPlayIsToldWithoutRequest() {
    // A play whose end was not asked about still says that it failed.
    Rig r;
    r.run(QStringLiteral("open F play"));
    // The failure is reported even though the play was started under a false request.
    r.media.fail(MediaDevice::Fault::Kind::Output,
                 QStringLiteral("audio output initialization failed"));
    r.deliver();
    QVERIFY(r.results.isEmpty());
    QCOMPARE(r.faults, QStringList{"/music/a.mp3: audio output initialization failed"});
    // The file stays open: it may play again.
    QVERIFY(r.player.isOpen());
}

// Play and Pause refuse without an open file, while Close with nothing open is silently accepted.
// None of them reaches the device.
void TestMediaPlayer::needsAnOpenDevice() {
    Rig r;
    QCOMPARE(errorOf([&] { r.player.Play(); }), QStringLiteral("沒有開啟的播放裝置"));
    QCOMPARE(errorOf([&] { r.player.Pause(); }), QStringLiteral("沒有開啟的播放裝置"));
    QCOMPARE(errorOf([&] { r.player.Close(); }), QStringLiteral("<no error>"));
    QVERIFY(r.media.calls.isEmpty());
    // A refused command leaves the request for the next one.
    r.player.setNotify(true);
    QCOMPARE(errorOf([&] { r.player.Play(); }), QStringLiteral("沒有開啟的播放裝置"));
    r.player.Open();
    r.deliver();
    QCOMPARE(r.results, QStringList{"S"});
}

void TestMediaPlayer::rewindAtTheEnd() {
    Rig r;
    r.player.Open();
    // The position is not at the end, so Play sends only "play", with no seek first.
    r.media.current.position = 5000; // somewhere in the middle: no rewind
    r.player.Play();
    QCOMPARE(r.media.calls, QStringList({"open /music/a.mp3", "play"}));
    r.media.finish();
    // Finishing moves the position to the length, so the next Play must rewind with a seek before
    // playing.
    QCOMPARE(r.media.current.position, r.media.current.length);
    r.media.calls.clear();
    r.player.Play();
    QCOMPARE(r.media.calls, QStringList({"seek", "play"}));
    QCOMPARE(r.media.current.mode, MediaDevice::Mode::Playing);
    QCOMPARE(r.media.current.position, 0);

    // A rewind that does not get there fails the play, with the device's text.
    r.media.finish();
    r.media.calls.clear();
    // The device is still asked to play after the failed seek, but the fault carries the seek's
    // text.
    r.media.failNextSeek(QStringLiteral("timed out"));
    r.player.Play();
    r.deliver();
    QCOMPARE(r.media.calls, QStringList({"seek", "play"}));
    QCOMPARE(r.faults, QStringList{"/music/a.mp3: timed out"});
}

void TestMediaPlayer::emptyPlayAtTheEndCompletesAsNothing() {
    Rig r;
    // A handler that plays again after every successful completion, as the
    // single-file alarm does.
    r.onNotify = [&] {
        // With AutoRewind off, this replay starts at the end. It must complete with no
        // notification, or the handler would replay forever; results stay at a single "S".
        if (r.player.NotifyValue() == Result::Successful)
            r.player.Play();
    };
    r.player.AutoRewind = false;
    r.run(QStringLiteral("open play finish"));
    QCOMPARE(r.results, QStringList{"S"});
    QCOMPARE(r.media.calls, QStringList({"open /music/a.mp3", "play"}));
    QCOMPARE(r.media.current.mode, MediaDevice::Mode::Stopped);
    // It consumed a true request too, and the device was not asked to play.
    r.player.setNotify(true);
    r.player.Play();
    r.player.Close();
    r.deliver();
    QCOMPARE(r.results, QStringList{"S"});
    QCOMPARE(r.media.calls, QStringList({"open /music/a.mp3", "play", "close"}));
}

void TestMediaPlayer::pauseAndResume() {
    Rig r;
    r.player.Open();
    // Pausing a stopped file sends nothing to the device.
    r.player.Pause(); // stopped: nothing
    QCOMPARE(r.media.calls, QStringList{"open /music/a.mp3"});
    r.player.Play();
    r.player.Pause();
    QCOMPARE(r.media.current.mode, MediaDevice::Mode::Paused);
    // A second Pause on a paused file resumes it.
    r.player.Pause();
    QCOMPARE(r.media.current.mode, MediaDevice::Mode::Playing);
    QCOMPARE(r.media.calls, QStringList({"open /music/a.mp3", "play", "pause", "resume"}));
}

void TestMediaPlayer::resumeFailingPlaysAfresh() {
    Rig r;
    r.run(QStringLiteral("open play pause"));
    r.media.resumeFails = true;
    r.player.Pause();
    // The first three calls are open, play and pause. When resume fails, the player falls back to
    // a fresh play.
    QCOMPARE(r.media.calls.mid(3), QStringList({"resume", "play"}));
    QCOMPARE(r.media.current.mode, MediaDevice::Mode::Playing);
    r.run(QStringLiteral("finish"));
    // "A" is the pause that cut the first play short; "S" is the fresh play reaching its end.
    QCOMPARE(r.results, QStringList({"A", "S"}));
}

void TestMediaPlayer::destroyedPlayerIsNotCalled() {
    FakeMedia media;
    media.filesMustExist = false;
    int calls = 0;
    {
        // The player is scoped so that it is destroyed while the media object lives on.
        TMediaPlayer player(media);
        player.OnNotify = [&] { ++calls; };
        player.FileName = QStringLiteral("a.mp3");
        player.setNotify(true);
        player.Open();
        player.Play();
    }
    // The player stopped the music and released the file as it went.
    QCOMPARE(media.calls.last(), QStringLiteral("close"));
    QVERIFY(media.openPath.isEmpty());
    // Events that finish posts after the player is gone are flushed; none may reach the destroyed
    // player's handler.
    media.finish();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, 0);
}

// A GUI-less application object provides the event queue that sendPostedEvents drains.
QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
