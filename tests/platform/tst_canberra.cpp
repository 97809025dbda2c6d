// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeBeep.h"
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

void TestCanberra::cleanupTestCase() {
    if (m_pulse.state() == QProcess::NotRunning)
        return;
    m_pulse.terminate();
    if (!m_pulse.waitForFinished(5000))
        m_pulse.kill();
}

QTEST_GUILESS_MAIN(TestCanberra)
#include "tst_canberra.moc"
