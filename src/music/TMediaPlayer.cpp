// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/TMediaPlayer.h"

#include "core/AppError.h"
#include "core/FileName.h"
#include "core/Texts.h"

namespace {
// A length the device does not know is never reached.
bool isAtEnd(const MediaDevice::Status& status) {
    return status.length > 0 && status.position >= status.length;
}
} // namespace

TMediaPlayer::TMediaPlayer(MediaDevice& device, QObject* parent)
    : QObject(parent), m_device(device) {
    m_device.setOpenHandler(
        [this](const std::optional<MediaDevice::Fault>& fault) { onOpened(fault); });
    m_device.setEndHandler([this](MediaDevice::PlayEnd end, const MediaDevice::Fault& fault) {
        onPlayEnd(end, fault);
    });
}

TMediaPlayer::~TMediaPlayer() {
    m_device.setOpenHandler({});
    m_device.setEndHandler({});
    // The music stops with the player and its file is released, quietly.
    if (m_open)
        m_device.close();
}

bool TMediaPlayer::takeRequest(bool byDefault) {
    const bool notify = m_request.value_or(byDefault);
    m_request.reset();
    return notify;
}

void TMediaPlayer::requireOpen() const {
    if (!m_open)
        throw AppError(Texts::noPlayerOpen());
}

bool TMediaPlayer::isPlaying() const {
    return m_open && m_device.status().mode == MediaDevice::Mode::Playing;
}

void TMediaPlayer::Open() {
    if (m_open)
        Close();
    m_openNotify = takeRequest(false);
    m_open = true;
    ++m_openSerial;
    m_openName = FileName;
    // The name's own bytes: a name that is not valid in the locale's encoding
    // still names its file.
    m_device.open(FileName::encode(FileName));
}

void TMediaPlayer::onOpened(const std::optional<MediaDevice::Fault>& fault) {
    if (!fault) {
        if (std::exchange(m_openNotify, false))
            post(NotifyResult::Successful);
        postCall([this, serial = m_openSerial] {
            // An answer about a file opened before the last Open is stale.
            if (serial == m_openSerial && OnOpened)
                OnOpened();
        });
        return;
    }
    // No play ran: nothing to notify but the failure. The player closes
    // when the answer is delivered, as it would have come from the device,
    // unless another file was opened meanwhile.
    m_openNotify = false;
    postCall([this, serial = m_openSerial, failed = Fault{m_openName, *fault}] {
        if (serial != m_openSerial)
            return;
        if (m_open) {
            m_open = false;
            m_playNotify = false;
        }
        if (OnFault)
            OnFault(failed);
    });
}

void TMediaPlayer::Play() {
    requireOpen();
    bool atEnd = isAtEnd(m_device.status());
    if (AutoRewind && atEnd) {
        // A rewind that fails fails the play that follows it.
        m_device.seekToStart();
        atEnd = isAtEnd(m_device.status());
    }
    const bool notify = takeRequest(true);
    cutPlay(NotifyResult::Superseded);
    // At the end of the file without a rewind there is nothing to play: no
    // sound and no completion at all, so a handler that plays again after
    // every successful completion cannot spin.
    if (atEnd)
        return;
    m_playNotify = notify;
    m_device.play();
}

void TMediaPlayer::Pause() {
    requireOpen();
    switch (m_device.status().mode) {
    case MediaDevice::Mode::Playing: {
        const bool notify = takeRequest(false);
        cutPlay(NotifyResult::Aborted);
        m_device.pause();
        if (notify)
            post(NotifyResult::Successful);
        break;
    }
    case MediaDevice::Mode::Paused: {
        const bool notify = takeRequest(true);
        m_playNotify = notify;
        if (!m_device.resume()) {
            m_playNotify = false;
            Play();
        }
        break;
    }
    case MediaDevice::Mode::Stopped:
        break;
    }
}

void TMediaPlayer::Close() {
    if (!m_open)
        return;
    const bool notify = takeRequest(false);
    cutPlay(NotifyResult::Aborted);
    m_device.close();
    m_open = false;
    if (notify)
        post(NotifyResult::Successful);
}

void TMediaPlayer::cutPlay(NotifyResult result) {
    if (!m_playNotify)
        return;
    m_playNotify = false;
    post(result);
}

void TMediaPlayer::onPlayEnd(MediaDevice::PlayEnd end, const MediaDevice::Fault& fault) {
    if (m_playNotify) {
        m_playNotify = false;
        switch (end) {
        case MediaDevice::PlayEnd::Ended:
            post(NotifyResult::Successful);
            break;
        case MediaDevice::PlayEnd::CutShort:
            post(NotifyResult::Aborted);
            break;
        case MediaDevice::PlayEnd::Failed:
            post(NotifyResult::Failure);
            break;
        }
    }
    // A failed play is told whether or not its end was asked about: music
    // that stops must never stop unnoticed.
    if (end == MediaDevice::PlayEnd::Failed)
        postCall([this, serial = m_openSerial, failed = Fault{m_openName, fault}] {
            if (serial == m_openSerial && OnFault)
                OnFault(failed);
        });
    postCall([this] {
        if (OnPlayEnded)
            OnPlayEnded();
    });
}

void TMediaPlayer::post(NotifyResult result) {
    postCall([this, result] {
        m_notifyValue = result;
        if (OnNotify)
            OnNotify();
    });
}

void TMediaPlayer::postCall(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}
