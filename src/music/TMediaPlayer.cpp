// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/TMediaPlayer.h"

#include "core/AppError.h"
#include "core/Texts.h"

namespace {
// A length the device does not know is never reached.
bool isAtEnd(const MediaDevice::Status& status) {
    return status.length > 0 && status.position >= status.length;
}
} // namespace

TMediaPlayer::TMediaPlayer(MediaDevice& device, QObject* parent)
    : QObject(parent), m_device(device) {
    m_device.setEndHandler([this](MediaDevice::PlayEnd end) { onPlayEnd(end); });
}

TMediaPlayer::~TMediaPlayer() {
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
        throw AppError(Texts::NoMciDeviceOpen);
}

void TMediaPlayer::Open() {
    if (m_open)
        Close();
    const bool notify = takeRequest(false);
    const MediaDevice::Result result = m_device.open(FileName);
    if (!result.ok)
        throw AppError(result.error.isEmpty() ? Texts::UnknownErrorCode : result.error);
    m_open = true;
    if (notify)
        post(NotifyResult::Successful);
}

void TMediaPlayer::Play() {
    requireOpen();
    bool atEnd = isAtEnd(m_device.status());
    if (AutoRewind && atEnd) {
        // A rewind that fails is a failed play, said as an open's failure is:
        // a repeating alarm must not fall silent unnoticed.
        const MediaDevice::Result rewound = m_device.seekToStart();
        if (!rewound.ok)
            throw AppError(rewound.error.isEmpty() ? Texts::UnknownErrorCode : rewound.error);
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

void TMediaPlayer::onPlayEnd(MediaDevice::PlayEnd end) {
    if (!m_playNotify)
        return;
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

void TMediaPlayer::post(NotifyResult result) {
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            m_notifyValue = result;
            if (OnNotify)
                OnNotify();
        },
        Qt::QueuedConnection);
}
