// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaDevice.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The alarm player: one music file open at a time on a media device, and
// completion notifications that tell the program when a command it asked
// about has finished. A notification is posted: it runs after the handler
// that issued the command has returned, in the order the notifications came.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class NotifyResult { Successful, Superseded, Aborted, Failure };

    explicit TMediaPlayer(MediaDevice& device, QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // The file the next Open opens.
    QString FileName;
    // When Play starts at the end of the file, start from the beginning.
    bool AutoRewind = true;
    // Runs after every completion notification, once its result is stored.
    std::function<void()> OnNotify;
    // A file the player could not open, or a play that failed, and why.
    struct Fault {
        QString fileName;
        MediaDevice::Fault fault;
    };
    // Posted in order with the notifications, whatever the requests: the
    // open file is ready; it did not open (the player is closed again) or
    // its play failed; a play ended in any way.
    std::function<void()> OnOpened;
    std::function<void(const Fault&)> OnFault;
    std::function<void()> OnPlayEnded;

    // The one-shot notify request: the next command (Open, Close, Play,
    // Pause or resume) asks for a notification if it is true and for none if
    // it is false, and consumes it. With none pending, Play and resume ask
    // for one; Open, Close and pause do not.
    void setNotify(bool request) { m_request = request; }
    NotifyResult NotifyValue() const { return m_notifyValue; }
    bool isOpen() const { return m_open; }
    // A play runs (the device may still be opening its file).
    bool isPlaying() const;

    // Closes what is open, then opens FileName; returns at once. Commands
    // given meanwhile apply once the file is there. How the open went is
    // posted: a successful notification when one was asked for, and
    // OnOpened; or OnFault, the player closed again.
    void Open();
    // Plays from the current position, from the start when AutoRewind is
    // set and the position is at the end. Throws "No MCI device open".
    void Play();
    // Pauses a play, or resumes a paused one (playing afresh when resuming
    // fails); else does nothing. Throws "No MCI device open".
    void Pause();
    // Stops and releases the open file; nothing when none is open.
    void Close();

private:
    bool takeRequest(bool byDefault);
    void requireOpen() const;
    // Ends the notification of a running play that a command cuts short.
    void cutPlay(NotifyResult result);
    void onOpened(const std::optional<MediaDevice::Fault>& fault);
    void onPlayEnd(MediaDevice::PlayEnd end, const MediaDevice::Fault& fault);
    void post(NotifyResult result);
    void postCall(std::function<void()> call);

    MediaDevice& m_device;
    std::optional<bool> m_request;
    bool m_open = false;
    // A running play asked to be told of its end.
    bool m_playNotify = false;
    // The open's notify request, answered once the file is there.
    bool m_openNotify = false;
    // The file being opened or open, as it was named, and which open it was.
    QString m_openName;
    quint64 m_openSerial = 0;
    NotifyResult m_notifyValue = NotifyResult::Successful;
};
