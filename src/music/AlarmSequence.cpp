// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/AlarmSequence.h"

#include "core/AppError.h"
#include "core/StringList.h"
#include "core/Texts.h"
#include "music/PlaylistFile.h"
#include "music/TMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaDevice.h"

#include <QFileInfo>

namespace {
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString withoutDirectory(const QString& path) {
    return QFileInfo(path).fileName();
}
} // namespace

AlarmSequence::AlarmSequence(const Platform& platform, AlarmControls& controls, QObject* parent)
    : QObject(parent), MediaPlayer1(new TMediaPlayer(platform.media, this)),
      OpenDialog1(platform.dialogs, Texts::OpenDialogFilter), m_platform(platform),
      m_controls(controls) {
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    MediaPlayer1->Shareable = true;
}

AlarmSequence::~AlarmSequence() = default;

bool AlarmSequence::readPlayList() {
    return ReadPlayList(m_platform.appDir.file(Texts::PlaylistFileName), PlayList);
}

void AlarmSequence::openAndPlay() {
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    m_controls.showLook(TransportLook::Playing);
}

void AlarmSequence::chooseFile() {
    m_fallback = false;
    MediaPlayer1->Close();
    OpenDialog1.FileName.clear();
    MediaPlayer1->FileName.clear();
    if (!OpenDialog1.Execute() || !fileExists(OpenDialog1.FileName))
        return;
    MediaPlayer1->FileName = OpenDialog1.FileName;
    m_controls.showFileName(withoutDirectory(MediaPlayer1->FileName));
    MediaPlayer1->Open();
    m_controls.showLook(TransportLook::Ready);
}

void AlarmSequence::play() {
    m_fallback = false;
    if (m_controls.listMode()) {
        startList();
        return;
    }
    if (!fileExists(MediaPlayer1->FileName)) {
        m_platform.dialogs.notice(Texts::NoMusicFileLoadFirst);
        return;
    }
    MediaPlayer1->Open();
    // Set after the Open, so that it is the Play that consumes the request:
    // with repeat the end of the file is reported and the file plays again.
    const bool repeat = m_controls.repeat();
    MediaPlayer1->AutoRewind = repeat;
    MediaPlayer1->setNotify(repeat);
    MediaPlayer1->Play();
    m_controls.showLook(TransportLook::Playing);
}

void AlarmSequence::pauseOrResume() {
    MediaPlayer1->Pause();
    m_controls.showLook(TransportLook::Ready);
}

void AlarmSequence::stop() {
    m_fallback = false;
    MediaPlayer1->Close();
    m_controls.showLook(TransportLook::Stopped);
}

void AlarmSequence::startList() {
    m_fallback = false;
    // The request is consumed by the Open below (or by the Close it starts
    // with), whose completion restarts entry 0 and walks on from there.
    MediaPlayer1->AutoRewind = false;
    MediaPlayer1->setNotify(true);
    if (m_controls.listMode() && !readPlayList()) {
        m_platform.dialogs.notice(Texts::NoPlaylist);
        return;
    }
    PlayIndex = 0;
    MediaPlayer1->FileName = stringAt(PlayList, 0);
    if (fileExists(MediaPlayer1->FileName))
        openAndPlay();
}

void AlarmSequence::playerNotified() {
    m_random.seed(quint32(m_platform.clock.now().toMSecsSinceEpoch()));
    if (MediaPlayer1->NotifyValue() != TMediaPlayer::NotifyResult::Successful)
        return;
    // A completion that finds the player closed (stopped, or closed for a new
    // choice of file) belongs to the close itself: nothing plays after a stop.
    if (!MediaPlayer1->isOpen())
        return;
    // The default sound standing in for an alarm that could not play repeats
    // like a single file.
    if (!m_controls.listMode() || m_fallback) {
        MediaPlayer1->Play();
        return;
    }
    if (PlayIndex == PlayList.size())
        return;
    if (m_controls.random())
        PlayIndex = PlayList.isEmpty() ? 0 : int(m_random.bounded(int(PlayList.size())));
    MediaPlayer1->FileName = stringAt(PlayList, PlayIndex);
    m_controls.showFileName(withoutDirectory(MediaPlayer1->FileName));
    if (fileExists(MediaPlayer1->FileName))
        openAndPlay();
    ++PlayIndex;
    if (m_controls.repeat() && PlayIndex == PlayList.size())
        PlayIndex = 0;
}

void AlarmSequence::pushRepeat() {
    const bool repeat = m_controls.repeat();
    MediaPlayer1->AutoRewind = repeat;
    MediaPlayer1->setNotify(repeat);
}

QString AlarmSequence::playing() const {
    if (!MediaPlayer1->isOpen() || m_platform.media.status().mode == MediaDevice::Mode::Stopped)
        return QString();
    return withoutDirectory(MediaPlayer1->FileName);
}

void AlarmSequence::startAlarm() {
    m_fallback = false;
    if (!m_controls.listMode()) {
        if (fileExists(OpenDialog1.FileName)) {
            pressStartStop();
            playOrFallBack();
        } else {
            pressStartStop();
            MediaPlayer1->FileName = m_platform.appDir.installedFile(Texts::DefaultSound);
            if (!fileExists(MediaPlayer1->FileName)) {
                m_platform.dialogs.notice(Texts::NoMusicFile);
                return;
            }
            openAndPlay();
        }
    }
    if (m_controls.listMode()) {
        if (const std::optional<QString> refusal = pressStartStop()) {
            fallBack(*refusal);
            return;
        }
        PlayIndex = 0;
        if (PlayList.isEmpty()) {
            fallBack(Texts::NoPlaylist);
            return;
        }
        MediaPlayer1->FileName = PlayList.first();
        playOrFallBack();
    }
}

void AlarmSequence::playOrFallBack() {
    const QString path = MediaPlayer1->FileName;
    if (!fileExists(path)) {
        fallBack(Texts::FileNotFound.arg(path));
        return;
    }
    try {
        openAndPlay();
    } catch (const AppError& e) {
        fallBack(Texts::CannotPlayFile.arg(path, e.message()));
    }
}

void AlarmSequence::fallBack(const QString& reason) {
    MediaPlayer1->FileName = m_platform.appDir.installedFile(Texts::DefaultSound);
    if (!fileExists(MediaPlayer1->FileName)) {
        m_platform.dialogs.notice(Texts::NoMusicFile);
        return;
    }
    try {
        openAndPlay();
    } catch (const AppError& e) {
        throw AppError(reason + QStringLiteral("\r\n") + e.message());
    }
    m_fallback = true;
    // Told once the sound is on, so the box never holds the alarm up.
    m_platform.dialogs.notice(Texts::AlarmFellBack.arg(reason));
}
