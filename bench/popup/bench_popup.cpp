// SPDX-License-Identifier: GPL-3.0-or-later
// One notification popup's whole life driven by direct timer calls, with
// the painting the event loop does between them: the window painted once,
// 14 slide-in steps, 14 slide-out steps, freed. Figures: CPU per slide step
// and per popup, and resident memory after 10 and after 1,000 popups.
#include "FakeScreen.h"
#include "FakeShell.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/SlidePopUp.h"

#include <QFile>
#include <QtTest>
#include <ctime>
#include <unistd.h>

namespace {
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

qint64 residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

struct Rig {
    Rig() { popup.setViewFactory(&windows); }

    // Returns the CPU time of the slide steps alone.
    double life() {
        popup.ShowNotification();
        SlidingPopup& p = *popup.popups().constLast();
        QCoreApplication::processEvents();
        double steps = 0;
        // The steps come from here alone, however long the painting takes.
        auto quiet = [&p] {
            for (QTimer* timer : {&p.tmrExit, &p.tmrScroll, &p.tmrScrollDown})
                timer->stop();
        };
        quiet();
        auto step = [&](void (SlidingPopup::*handler)()) {
            const double start = cpuMs();
            (p.*handler)();
            quiet();
            QCoreApplication::processEvents();
            steps += cpuMs() - start;
            ++stepCount;
        };
        while (p.state() == SlidingPopup::State::SlidingIn)
            step(&SlidingPopup::tmrScrollTimer);
        p.tmrExitTimer();
        quiet();
        while (p.state() != SlidingPopup::State::Released)
            step(&SlidingPopup::tmrscrollDownTimer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return steps;
    }

    FakeScreen screen;
    FakeShell shell;
    PopupWindows windows;
    TSlidePopUp popup{screen, shell};
    int stepCount = 0;
};
} // namespace

class BenchPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void popupLife();
    void cpuPerStepAndPopup();
    void residentMemory();
};

void BenchPopup::initTestCase() {
    // The offscreen platform says at every step what it cannot do.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QStringLiteral("This plugin does not support")))
                previous(type, context, message);
        });
}

void BenchPopup::popupLife() {
    Rig r;
    r.life();
    QBENCHMARK {
        r.life();
    }
}

void BenchPopup::cpuPerStepAndPopup() {
    Rig r;
    r.life();
    r.stepCount = 0;
    constexpr int kPopups = 200;
    double steps = 0;
    const double start = cpuMs();
    for (int i = 0; i < kPopups; ++i)
        steps += r.life();
    const double whole = cpuMs() - start;
    QCOMPARE(r.stepCount, kPopups * 28);
    qInfo("CPU per slide step: %.3f ms; per popup: %.3f ms (%d steps each)", steps / r.stepCount,
          whole / kPopups, r.stepCount / kPopups);
}

void BenchPopup::residentMemory() {
    Rig r;
    for (int i = 0; i < 10; ++i)
        r.life();
    const qint64 after10 = residentKiB();
    for (int i = 10; i < 1000; ++i)
        r.life();
    const qint64 after1000 = residentKiB();
    QCOMPARE(r.popup.PopupCount, 0);
    qInfo("resident memory after 10 popups: %lld KiB; after 1,000: %lld KiB (%+lld KiB)", after10,
          after1000, after1000 - after10);
}

QTEST_MAIN(BenchPopup)
#include "bench_popup.moc"
