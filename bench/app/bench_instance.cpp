// SPDX-License-Identifier: GPL-3.0-or-later
// What over-long values on the session bus leave behind: the running copy's
// service refuses a call whose value is far too long, but the bus library has
// read and decoded the whole message by then. Another process of the user
// sends CALLS such calls of 10 MiB each; the service's memory after them is
// set against its memory before (within 2 MiB is the goal), its peak beside.
//   bench_instance [CALLS]    (100 unless told)
#include "PrivateBus.h"
#include "app/InstanceService.h"
#include "platform/SystemClock.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/SessionInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {
const QString kClient = QStringLiteral("--client");
constexpr qsizetype kValueChars = 10 * 1024 * 1024;

// A field of /proc/self/status, in KiB.
qint64 statusKib(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs the event loop for `ms`.
void serve(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

QDBusMessage shutdownAt(const QString& value) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(InstanceService::kService, InstanceService::kPath,
                                       InstanceService::kService, QStringLiteral("ShutdownAt"));
    call << value << true;
    return call;
}

// The other process: `calls` over-long values, one after the other, each
// refused as a bad value.
int client(const QString& address, int calls) {
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    const QDBusMessage call = shutdownAt(QString(kValueChars, u'9'));
    for (int i = 0; i < calls; ++i) {
        const QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
        if (reply.errorName() != InstanceService::kBadValue) {
            std::fprintf(stderr, "bench_instance: call %d answered %s\n", i + 1,
                         qPrintable(reply.errorName()));
            return 1;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    // As the program starts.
    FreedMemory::returnLargeBlocks();
    // As the program does too: an error reply's queued copy may outlive the
    // end of main.
    qRegisterMetaType<QDBusError>();
    qRegisterMetaType<QDBusMessage>();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == kClient)
        return client(args.value(2), args.value(3).toInt());
    const int calls = args.size() > 1 ? args[1].toInt() : 100;

    PrivateBus bus(PrivateBus::Type::Session);
    if (!bus.isUp()) {
        std::fputs("bench_instance: no private bus\n", stderr);
        return 1;
    }
    SystemClock clock;
    InstanceService service(clock);
    SessionInstance instance(bus.connection(), InstanceService::kService, InstanceService::kPath);
    if (instance.claim(&service) != SessionInstance::Claim::Owned) {
        std::fputs("bench_instance: the name is taken\n", stderr);
        return 1;
    }
    // One short bad value first: QtDBus's own first-call set-up is not what
    // is measured.
    bus.connection().call(shutdownAt(QStringLiteral("x")));
    serve(500);
    const qint64 before = statusKib("VmRSS:");

    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sender.start(QCoreApplication::applicationFilePath(),
                 {kClient, bus.address(), QString::number(calls)});
    QElapsedTimer took;
    took.start();
    while (sender.state() != QProcess::NotRunning)
        serve(50);
    const double seconds = took.elapsed() / 1000.0;
    if (sender.exitStatus() != QProcess::NormalExit || sender.exitCode() != 0)
        return 1;
    serve(1000);
    const qint64 after = statusKib("VmRSS:");
    std::printf("over-long calls: %d of %lld characters, %.1f s\n", calls,
                static_cast<long long>(kValueChars), seconds);
    std::printf("RSS before %.1f MiB, after the calls %.1f MiB (%+.2f MiB, goal within 2 MiB); "
                "peak %.1f MiB\n",
                before / 1024.0, after / 1024.0, (after - before) / 1024.0,
                statusKib("VmHWM:") / 1024.0);
    return 0;
}
