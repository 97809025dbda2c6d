// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaDevice.h"
#include "platform/mpv/HelperProtocol.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

class QSocketNotifier;

// Audio playback in the music helper, a process of our own that loads libmpv
// (see MusicHelper). The helper is started when a file is opened and ended
// once nothing has played for a moment: the device remembers where the open
// file stands and brings it back there, in a fresh helper, when it plays
// again. So the program's memory never holds libmpv, and a helper that
// crashes, hangs on a file or loses its sound server costs a failed play, not
// the program: a helper that does not answer in time is killed, and the next
// command starts a fresh one.
class HelperMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT
public:
    struct Options {
        // The helper: the program's own executable and the option that makes
        // it one, unless told.
        QString program = QStringLiteral("/proc/self/exe");
        QStringList arguments = {QString::fromLatin1(HelperProtocol::kOption)};
        // mpv's audio output ("null" plays into nothing); empty: the system's.
        QString audioOutput;
        // The file libmpv is loaded from; empty: the usual one.
        QString library;
        // How long the helper stays after playback stopped: long enough for
        // the next entry of a list or the replay of a file to find it.
        int restAfterMs = 2000;
        // How long an open may take, and a play may go without moving on.
        int openTimeoutMs = 8000;
        int stallTimeoutMs = 5000;
        // Whether a helper's end is watched through a pidfd; without one (a
        // kernel before 5.3) a helper that goes is looked for until reaped.
        bool pidfd = true;
    };

    HelperMediaDevice();
    explicit HelperMediaDevice(Options options, QObject* parent = nullptr);
    ~HelperMediaDevice() override;

    void open(const QByteArray& path) override;
    void play() override;
    void pause() override;
    bool resume() override;
    void seekToStart() override;
    Status status() override;
    void close() override;
    void setOpenHandler(OpenHandler handler) override { m_onOpen = std::move(handler); }
    void setEndHandler(EndHandler handler) override { m_onEnd = std::move(handler); }

    // The helper's process id; 0 when none runs.
    qint64 helperPid() const;
    // Ends the helper now unless a play is running (the device does so by
    // itself restAfterMs after playback stopped).
    void rest();

private:
    struct Helper;
    // Where the open file is: nothing open; being loaded for the caller's
    // open (whose answer is the caller's) or back into a fresh helper; in the
    // helper; or open but in no helper.
    enum class Load { None, Opening, Reloading, Loaded, Away };

    // Nothing is open.
    void reset();
    bool loading() const { return m_load == Load::Opening || m_load == Load::Reloading; }
    bool ensureHelper(Fault& fault);
    void send(QByteArrayView verb, QByteArrayView payload = {});
    void flush();
    // Loads the open file into the helper at `startMs`.
    void load(qint64 startMs, Load how);
    void onReadable();
    void onExited();
    void handle(const HelperProtocol::Message& message);
    // The helper failed: it goes, and the open or the play fails.
    void lose(const Fault& fault);
    void failOpenOrPlay(const Fault& fault);
    void endHelper(bool kill);
    // A helper that went is waited for once it has ended.
    void reapWhenEnded(std::unique_ptr<Helper> going);
    void forget(Helper* going);
    void endPlay(PlayEnd end, const Fault& fault = {});
    void watch(int ms);
    void onWatchdog();
    void idle();

    const Options m_options;
    std::unique_ptr<Helper> m_helper;
    // Helpers told to go that have not ended yet.
    std::vector<std::unique_ptr<Helper>> m_going;
    QByteArray m_path;
    // Every load has an id; answers to older ones are dropped.
    quint64 m_loadId = 0;
    Load m_load = Load::None;
    Mode m_mode = Mode::Stopped;
    qint64 m_position = 0;
    qint64 m_length = 0;
    // The position the stall watch last saw moving.
    qint64 m_watchedPosition = -1;
    QTimer m_restTimer;
    QTimer m_watchdog;
    OpenHandler m_onOpen;
    EndHandler m_onEnd;
};
