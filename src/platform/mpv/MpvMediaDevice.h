// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaDevice.h"

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class MpvLibrary;
struct mpv_event;
struct mpv_handle;

// Audio playback through libmpv, loaded only while it is needed. libmpv is
// loaded and its player created when a file is opened; once nothing has
// played for a moment the device rests: it remembers where the open file
// stands, destroys the player and unloads the library, so that a program
// that played music once returns to the memory it had before. The next
// command that needs to play brings the file back where it was.
class MpvMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT
public:
    // How long the device stays awake after playback stopped: long enough
    // for the next entry of a list or the replay of a file to find it awake.
    static constexpr int kRestAfterMs = 2000;

    // `audioOutput` names mpv's audio output ("null" plays into nothing);
    // empty picks the system's. `library` is the file libmpv is
    // loaded from.
    explicit MpvMediaDevice(QString audioOutput = {}, QString library = defaultLibrary(),
                            QObject* parent = nullptr);
    ~MpvMediaDevice() override;

    Result open(const QString& path) override;
    void play() override;
    void pause() override;
    bool resume() override;
    Result seekToStart() override;
    Status status() override;
    void close() override;
    void setEndHandler(EndHandler handler) override;

    // Whether libmpv is loaded and its player exists.
    bool isAwake() const { return m_mpv != nullptr; }
    // Rests at once unless a play is running (the device does so by itself
    // kRestAfterMs after playback stopped).
    void rest();

    static QString defaultLibrary();

private:
    static void wakeUp(void* self);
    QString createContext();
    void destroyContext();
    // Loads `m_path` into mpv, paused at `positionMs`; the mpv context is
    // created first when there is none. Sets m_entry on success.
    Result load(qint64 positionMs);
    // Brings a resting device back to its open file; false when there is no
    // open file or it could not be loaded again.
    bool wake();
    void drainEvents();
    void handleEvent(const mpv_event& event);
    // Waits for mpv's events, each passed to `done` until it returns true;
    // false when `timeoutMs` passed first.
    bool waitFor(int timeoutMs, const std::function<bool(const mpv_event&)>& done);
    // Empty when it got there; else mpv's text, or empty text for a timeout.
    std::optional<QString> seekTo(qint64 positionMs);
    void checkEnded();
    void endPlay(PlayEnd end);
    bool flag(const char* property) const;
    void setPaused(bool paused);
    QString errorText(int code) const;
    // Playback stopped: rest soon unless something plays again.
    void idle();

    const QString m_audioOutput;
    const QString m_libraryName;
    std::unique_ptr<MpvLibrary> m_lib;
    mpv_handle* m_mpv = nullptr;
    std::atomic<bool> m_drainQueued{false};
    // The open file, as handed to mpv; empty when none is open.
    QByteArray m_path;
    // mpv's playlist entry of the open file; 0 while resting, when none is
    // open, and when mpv gave the file up.
    qint64 m_entry = 0;
    Mode m_mode = Mode::Stopped;
    // Where the open file stood when the device came to rest.
    qint64 m_heldPosition = 0;
    qint64 m_heldLength = 0;
    QTimer m_restTimer;
    EndHandler m_onEnd;
};
