// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MpvLibrary.h"
#include "platform/mpv/MpvMediaDevice.h"

#include <QtTest>

// What bringing the audio backend up costs: an open on a resting device
// loads libmpv, creates the player and loads the file; an open on an awake
// device only loads the file; loading and unloading libmpv alone. mpv's null
// audio output.
class BenchMpvDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openResting();
    void openAwake();
    void loadLibrary();

private:
    const QString m_file = QStringLiteral(TS_FIXTURES_DIR "/tone-1s.mp3");
};

void BenchMpvDevice::openResting() {
    MpvMediaDevice media(QStringLiteral("null"));
    QBENCHMARK {
        media.rest();
        QVERIFY(media.open(m_file).ok);
    }
}

void BenchMpvDevice::openAwake() {
    MpvMediaDevice media(QStringLiteral("null"));
    QVERIFY(media.open(m_file).ok);
    QBENCHMARK {
        QVERIFY(media.open(m_file).ok);
    }
}

void BenchMpvDevice::loadLibrary() {
    QBENCHMARK {
        QString error;
        QVERIFY2(MpvLibrary::load(QString::fromLatin1(MpvLibrary::kDefaultName), error),
                 qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(BenchMpvDevice)
#include "bench_mpvdevice.moc"
