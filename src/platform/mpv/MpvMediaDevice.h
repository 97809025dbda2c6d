#pragma once

#include "platform/MediaDevice.h"

#include <QObject>
#include <atomic>
#include <functional>

struct mpv_event;
struct mpv_handle;

// Audio playback through libmpv. The mpv context is created at the first
// open(), so a run that never plays music never loads a player.
class MpvMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT
public:
    // `audioOutput` names mpv's audio output ("null" plays into nothing);
    // empty lets mpv pick the system's.
    explicit MpvMediaDevice(QString audioOutput = {}, QObject* parent = nullptr);
    ~MpvMediaDevice() override;

    OpenResult open(const QString& path) override;
    void play() override;
    void pause() override;
    bool resume() override;
    void seekToStart() override;
    Status status() override;
    void close() override;
    void setEndHandler(EndHandler handler) override;

private:
    static void wakeUp(void* self);
    QString createContext();
    void drainEvents();
    void handleEvent(const mpv_event& event);
    // Waits for mpv's events, each passed to `done` until it returns true;
    // false when `timeoutMs` passed first.
    bool waitFor(int timeoutMs, const std::function<bool(const mpv_event&)>& done);
    void checkEnded();
    void endPlay(PlayEnd end);
    bool flag(const char* property) const;
    void setPaused(bool paused);

    const QString m_audioOutput;
    mpv_handle* m_mpv = nullptr;
    std::atomic<bool> m_drainQueued{false};
    // mpv's playlist entry of the open file; 0 when none is open.
    qint64 m_entry = 0;
    Mode m_mode = Mode::Stopped;
    EndHandler m_onEnd;
};
