// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeBeep.h"
#include "platform/linux/CanberraAlarmTone.h"
#include "platform/linux/CanberraBeep.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The desktop's bell through libcanberra, against a private PulseAudio
// server that plays into a null sink, and against no server at all.
class TestCanberra : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutSoundServerFallsBack();
    void playsTheThemesBell();
    void alarmToneRingsUntilStopped();
    void cleanupTestCase();

private:
    QProcess m_pulse;
    QTemporaryDir m_dir;
};

void TestCanberra::withoutSoundServerFallsBack() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ts-no-pulse");
    qputenv("ALSA_CONFIG_PATH", "/nonexistent/ts-no-alsa");
    FakeBeep bell;
    CanberraBeep beep(bell);
    for (int i = 0; i < 3; ++i)
        beep.messageBeep();
    QCOMPARE(bell.beeps, 3);
    QVERIFY(!beep.isOpen());

    // The alarm's tone without a sound server: the bell, once a tick.
    constexpr std::chrono::milliseconds kEvery(50);
    CanberraAlarmTone tone(bell, kEvery);
    tone.start();
    QVERIFY(tone.isSounding());
    QTRY_VERIFY(bell.beeps >= 6);
    tone.stop();
    const int beeps = bell.beeps;
    // Past the moment its next tick was due, timers firing in turn.
    bool pastNextTick = false;
    QTimer::singleShot(2 * kEvery, Qt::PreciseTimer, [&] { pastNextTick = true; });
    QVERIFY(QTest::qWaitFor([&] { return pastNextTick; }));
    QCOMPARE(bell.beeps, beeps);
}

void TestCanberra::playsTheThemesBell() {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        QSKIP("pulseaudio is not installed");
    const QString socket = m_dir.filePath(QStringLiteral("pulse.sock"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    m_pulse.setProcessEnvironment(env);
    m_pulse.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
         QStringLiteral("-L"), QStringLiteral("module-null-sink")});
    QVERIFY(m_pulse.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());

    FakeBeep bell;
    CanberraBeep beep(bell, std::chrono::milliseconds(300));
    for (int i = 0; i < 3; ++i)
        beep.messageBeep();
    QCOMPARE(bell.beeps, 0);
    // The connection stays while the sounds may play, then goes.
    QVERIFY(beep.isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!beep.isOpen(), 5000);
}

void TestCanberra::alarmToneRingsUntilStopped() {
    // After playsTheThemesBell, against its server: the theme's alarm sound,
    // streamed again and again, each time it ends, until stopped.
    if (m_pulse.state() != QProcess::Running)
        QSKIP("no sound server");
    // The ids of the streams playing now.
    auto streams = [] {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                              QStringLiteral("sink-inputs")});
        pactl.waitForFinished(5000);
        QSet<QByteArray> ids;
        for (const QByteArray& line : pactl.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                ids.insert(line.split('\t').first());
        return ids;
    };
    FakeBeep bell;
    CanberraAlarmTone tone(bell, std::chrono::milliseconds(100));
    tone.start();
    QCOMPARE(tone.soundingEvent(), "alarm-clock-elapsed");
    // The sound (six seconds) comes again, as a stream of its own.
    QSet<QByteArray> seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen += streams()).size() >= 2, 25000);
    QCOMPARE(bell.beeps, 0);
    tone.stop();
    QVERIFY(!tone.isSounding());
    QTRY_VERIFY_WITH_TIMEOUT(streams().isEmpty(), 5000);
}

void TestCanberra::cleanupTestCase() {
    if (m_pulse.state() == QProcess::NotRunning)
        return;
    m_pulse.terminate();
    if (!m_pulse.waitForFinished(5000))
        m_pulse.kill();
}

QTEST_GUILESS_MAIN(TestCanberra)
#include "tst_canberra.moc"
