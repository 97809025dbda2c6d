// SPDX-License-Identifier: GPL-3.0-or-later
// What a play costs the program: the time from the play request to the sound
// server's new stream, and the program's memory after many plays against its
// memory at rest. A private PulseAudio server with a null sink; the stream is
// seen through `pactl subscribe`.
//   bench_play [PLAYS]    (200 unless told)
#include "core/FileName.h"
#include "platform/mpv/HelperMediaDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {
const QString kTone = QStringLiteral(TS_FIXTURES_DIR "/tone-1s.mp3");

qint64 rssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs the event loop until `done` or `ms` passed; false on a timeout.
template <typename Done> bool waitUntil(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

// The environment for a tool whose words are read: its own language,
// whatever the machine speaks (pactl translates its events).
QProcessEnvironment toolEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int plays = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("pulse.sock"));
    QProcessEnvironment env = toolEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    QProcess pulse;
    pulse.setProcessEnvironment(env);
    pulse.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
         QStringLiteral("-L"), QStringLiteral("module-null-sink")});
    if (!pulse.waitForStarted() || !waitUntil([&] { return QFileInfo::exists(socket); }, 20000)) {
        std::fputs("bench_play: PulseAudio did not start\n", stderr);
        return 1;
    }
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());

    QProcess events;
    events.setProcessEnvironment(toolEnvironment());
    events.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
    events.waitForStarted();
    int newStreams = 0;
    QObject::connect(&events, &QProcess::readyReadStandardOutput, [&] {
        while (events.canReadLine())
            if (events.readLine().contains("'new' on sink-input"))
                ++newStreams;
    });

    HelperMediaDevice::Options options;
    options.program = QStringLiteral(TS_PROGRAM);
    HelperMediaDevice media(options);
    waitUntil([] { return false; }, 500);
    const qint64 rest = rssKib();
    QList<double> toSound;
    for (int i = 0; i < plays; ++i) {
        const int before = newStreams;
        QElapsedTimer timer;
        timer.start();
        media.open(FileName::encode(kTone));
        media.play();
        if (!waitUntil([&] { return newStreams > before; }, 10000)) {
            std::fprintf(stderr, "bench_play: play %d made no sound\n", i + 1);
            return 1;
        }
        toSound << double(timer.nsecsElapsed()) / 1e6;
        media.close();
        media.rest();
    }
    waitUntil([] { return false; }, 3000);
    const qint64 after = rssKib();
    std::printf("plays: %d\n", plays);
    std::printf("play to sound (ms): median %.1f, first %.1f, max %.1f\n", median(toSound),
                toSound.value(0), *std::max_element(toSound.begin(), toSound.end()));
    std::printf("RSS at rest %.1f MiB, after the plays %.1f MiB (%+.2f MiB)\n", rest / 1024.0,
                after / 1024.0, (after - rest) / 1024.0);
    events.kill();
    events.waitForFinished();
    pulse.terminate();
    pulse.waitForFinished();
    return 0;
}
