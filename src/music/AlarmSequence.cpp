// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/AlarmSequence.h"

#include "core/AppError.h"
#include "core/Names.h"
#include "core/StringList.h"
#include "core/Texts.h"
#include "music/PlaylistFile.h"
#include "platform/AlarmTone.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"

#include <QtGlobal>

namespace {
using Kind = MediaDevice::Fault::Kind;

QString withoutDirectory(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// What went wrong, in the user's words first and the library's after.
QString describe(const TMediaPlayer::Fault& f) {
    const QString& detail = f.fault.detail;
    switch (f.fault.kind) {
    case Kind::Missing:
        return Texts::fileNotFound().arg(f.fileName);
    case Kind::NotAFile:
        return Texts::notAMusicFile().arg(f.fileName, detail);
    case Kind::Stalled:
        return Texts::cannotPlayFile().arg(f.fileName, Texts::playerStalled());
    case Kind::Crashed:
        // Whatever the file, the player itself went.
        return Texts::playerStoppedUnexpectedly();
    case Kind::Output:
        return Texts::cannotPlayFile().arg(f.fileName, Texts::soundOutputFailed().arg(detail));
    case Kind::NoLibrary:
        return Texts::musicNeedsLibmpv().arg(QString(), detail);
    case Kind::Unplayable:
        break;
    }
    return Texts::cannotPlayFile().arg(f.fileName,
                                       detail.isEmpty() ? Texts::unknownErrorCode() : detail);
}
} // namespace

AlarmSequence::AlarmSequence(const Platform& platform, AlarmControls& controls, QObject* parent)
    : QObject(parent), MediaPlayer1(new TMediaPlayer(platform.media, this)),
      OpenDialog1(platform.dialogs, Names::musicOpenFilter), RetryTimer(new QTimer(this)),
      m_platform(platform), m_controls(controls) {
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    RetryTimer->setObjectName(QStringLiteral("RetryTimer"));
    RetryTimer->setSingleShot(true);
    RetryTimer->setInterval(2000);
    // The player's answers come from the event loop: their failures are
    // reported as a handler's are.
    Dialogs& dialogs = platform.dialogs;
    connect(RetryTimer, &QTimer::timeout, this,
            ErrorReport::guarded(dialogs, this, &AlarmSequence::RetryTimerTimer));
    MediaPlayer1->OnOpened = ErrorReport::guarded(dialogs, this, &AlarmSequence::playerOpened);
    MediaPlayer1->OnFault = [this](const TMediaPlayer::Fault& fault) {
        ErrorReport::run(m_platform.dialogs, [this, &fault] { playerFailed(fault); });
    };
    MediaPlayer1->OnPlayEnded = [this] { refreshPlaying(); };
}

AlarmSequence::~AlarmSequence() {
    m_platform.alarmTone.stop();
}

bool AlarmSequence::readPlayList() {
    return ReadPlayList(m_platform.appDir.file(Names::playlistFile), PlayList);
}

void AlarmSequence::openAndPlay(Purpose purpose) {
    m_purpose = purpose;
    m_sounding = true;
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    m_controls.showLook(TransportLook::Playing);
    refreshPlaying();
}

void AlarmSequence::stopSounding() {
    m_alarm = false;
    m_sounding = false;
    m_fallback = false;
    RetryTimer->stop();
    m_platform.alarmTone.stop();
    m_failedEntries.clear();
    m_skipped.clear();
    m_reported.clear();
    m_playerStopped = false;
    m_toldStopped = false;
    m_toldOutput = false;
}

void AlarmSequence::chooseFile() {
    stopSounding();
    MediaPlayer1->Close();
    OpenDialog1.FileName.clear();
    MediaPlayer1->FileName.clear();
    refreshPlaying();
    if (!OpenDialog1.Execute() || OpenDialog1.FileName.isEmpty())
        return;
    // Whether the file is there, the open says: the name and the look
    // follow once it is.
    MediaPlayer1->FileName = OpenDialog1.FileName;
    m_purpose = Purpose::Choose;
    MediaPlayer1->Open();
}

void AlarmSequence::play() {
    stopSounding();
    if (m_controls.listMode()) {
        startList();
        return;
    }
    if (MediaPlayer1->FileName.isEmpty()) {
        m_platform.dialogs.notice(Texts::noMusicFileLoadFirst());
        return;
    }
    m_purpose = Purpose::Single;
    m_sounding = true;
    MediaPlayer1->Open();
    // Set after the Open, so that it is the Play that consumes the request:
    // with repeat the end of the file is reported and the file plays again.
    const bool repeat = m_controls.repeat();
    MediaPlayer1->AutoRewind = repeat;
    MediaPlayer1->setNotify(repeat);
    MediaPlayer1->Play();
    m_controls.showLook(TransportLook::Playing);
    refreshPlaying();
}

void AlarmSequence::pauseOrResume() {
    if (m_platform.alarmTone.isSounding()) {
        m_platform.alarmTone.stop();
        m_controls.showLook(TransportLook::Ready);
        refreshPlaying();
        return;
    }
    MediaPlayer1->Pause();
    m_controls.showLook(TransportLook::Ready);
    refreshPlaying();
}

void AlarmSequence::stop() {
    stopSounding();
    MediaPlayer1->Close();
    m_controls.showLook(TransportLook::Stopped);
    refreshPlaying();
}

void AlarmSequence::startList() {
    stopSounding();
    // The request is consumed by the Open below (or by the Close it starts
    // with), whose completion restarts entry 0 and walks on from there.
    MediaPlayer1->AutoRewind = false;
    MediaPlayer1->setNotify(true);
    // A playlist that cannot play is said as the Start/Stop button says it.
    if ((m_controls.listMode() && !readPlayList()) || PlayList.isEmpty()) {
        m_platform.dialogs.notice(Texts::noPlaylist());
        return;
    }
    PlayIndex = 0;
    m_entry = 0;
    MediaPlayer1->FileName = stringAt(PlayList, 0);
    openAndPlay(Purpose::ListStart);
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
        refreshPlaying();
        return;
    }
    walkOn();
}

void AlarmSequence::walkOn() {
    if (PlayIndex == PlayList.size()) {
        // Played out.
        m_sounding = false;
        tellSkipped();
        refreshPlaying();
        return;
    }
    if (m_controls.random()) {
        // Among the entries that did not just fail, each equally likely.
        QList<int> open;
        for (int i = 0; i < PlayList.size(); ++i)
            if (!m_failedEntries.contains(i))
                open << i;
        PlayIndex = open.isEmpty() ? 0 : open[int(m_random.bounded(int(open.size())))];
    }
    m_entry = PlayIndex;
    MediaPlayer1->FileName = stringAt(PlayList, PlayIndex);
    m_controls.showFileName(withoutDirectory(MediaPlayer1->FileName));
    ++PlayIndex;
    if (m_controls.repeat() && PlayIndex == PlayList.size())
        PlayIndex = 0;
    openAndPlay(Purpose::ListEntry);
}

void AlarmSequence::pushRepeat() {
    const bool repeat = m_controls.repeat();
    MediaPlayer1->AutoRewind = repeat;
    MediaPlayer1->setNotify(repeat);
}

void AlarmSequence::startAlarm(const PressStartStop& pressStartStop) {
    stopSounding();
    m_alarm = true;
    if (!m_controls.listMode()) {
        pressStartStop();
        // The player's file: the one "讀檔" chose, unless list playback or a
        // default-sound alarm replaced it since.
        if (!OpenDialog1.FileName.isEmpty() && !MediaPlayer1->FileName.isEmpty()) {
            openAndPlay(Purpose::AlarmFile);
        } else {
            MediaPlayer1->FileName = m_platform.appDir.installedFile(Names::defaultSound);
            openAndPlay(Purpose::AlarmDefault);
        }
    }
    if (m_controls.listMode()) {
        if (const std::optional<QString> refusal = pressStartStop()) {
            fallBack(*refusal);
            return;
        }
        PlayIndex = 0;
        if (PlayList.isEmpty()) {
            fallBack(Texts::noPlaylist());
            return;
        }
        m_entry = 0;
        MediaPlayer1->FileName = PlayList.first();
        // Its first entry is skipped like any other when it cannot play.
        openAndPlay(Purpose::ListStart);
    }
}

void AlarmSequence::fallBack(const QString& reason) {
    qWarning("Alarm: the default sound plays instead; last tried: %s",
             qUtf8Printable(MediaPlayer1->FileName));
    m_fallback = true;
    m_fallbackReason = reason;
    MediaPlayer1->FileName = m_platform.appDir.installedFile(Names::defaultSound);
    // The status bar names what really plays.
    m_controls.showFileName(Names::defaultSound);
    openAndPlay(Purpose::Fallback);
}

void AlarmSequence::ringTone(const QString& reason) {
    qWarning("Alarm: the desktop's alarm sound rings instead; last tried: %s",
             qUtf8Printable(MediaPlayer1->FileName));
    MediaPlayer1->Close();
    m_sounding = true;
    m_platform.alarmTone.start();
    m_controls.showFileName(Texts::alarmToneName());
    m_controls.showLook(TransportLook::Playing);
    refreshPlaying();
    tell(reason);
}

void AlarmSequence::playerOpened() {
    m_toldOutput = false;
    switch (m_purpose) {
    case Purpose::Choose:
        m_controls.showFileName(withoutDirectory(MediaPlayer1->FileName));
        m_controls.showLook(TransportLook::Ready);
        break;
    case Purpose::ListStart:
    case Purpose::ListEntry:
        m_failedEntries.clear();
        tellSkipped();
        break;
    case Purpose::Fallback:
        // Told once the sound is on, so the box never holds the alarm up.
        tell(Texts::alarmFellBackToDefault().arg(m_fallbackReason));
        break;
    case Purpose::Single:
    case Purpose::AlarmFile:
    case Purpose::AlarmDefault:
        break;
    }
    refreshPlaying();
}

void AlarmSequence::playerFailed(const TMediaPlayer::Fault& fault) {
    // A file closed or replaced since it failed, or music stopped since, is
    // none of ours.
    if (fault.fileName != MediaPlayer1->FileName || (!m_sounding && m_purpose != Purpose::Choose))
        return;
    refreshPlaying();
    qWarning("Music: %s: %s%s%s", qUtf8Printable(fault.fileName),
             MediaDevice::Fault::logName(fault.fault.kind),
             fault.fault.detail.isEmpty() ? "" : ": ", qUtf8Printable(fault.fault.detail));
    switch (fault.fault.kind) {
    case Kind::Output:
        if (m_purpose != Purpose::Choose) {
            outputFailed(fault.fault.detail);
            return;
        }
        break;
    case Kind::NoLibrary:
        if (m_alarm) {
            ringTone(Texts::musicNeedsLibmpv().arg(Texts::alarmToneInstead(), fault.fault.detail));
        } else {
            m_sounding = false;
            m_controls.showLook(TransportLook::Stopped);
            tell(Texts::musicNeedsLibmpv().arg(QString(), fault.fault.detail));
        }
        return;
    default:
        break;
    }
    fileFailed(describe(fault), fault.fault.kind);
}

void AlarmSequence::fileFailed(const QString& why, Kind kind) {
    const bool missing = kind == Kind::Missing;
    switch (m_purpose) {
    case Purpose::Choose:
        // "讀檔" with a file that is gone meanwhile: as if none was chosen.
        if (missing) {
            MediaPlayer1->FileName.clear();
            return;
        }
        break;
    case Purpose::Single:
        if (missing) {
            m_sounding = false;
            m_controls.showLook(TransportLook::Stopped);
            refreshPlaying();
            m_platform.dialogs.notice(Texts::noMusicFileLoadFirst());
            return;
        }
        break;
    case Purpose::ListStart:
        // The list start's own restart never comes: the walk starts here.
        PlayIndex = PlayList.size() > 1 ? 1 : 0;
        skip(why, kind == Kind::Crashed);
        return;
    case Purpose::ListEntry:
        if (m_fallback)
            break;
        skip(why, kind == Kind::Crashed);
        return;
    case Purpose::AlarmFile:
        fallBack(why);
        return;
    case Purpose::AlarmDefault:
    case Purpose::Fallback:
        // Not even the default sound: the desktop's alarm sound rings.
        if (missing)
            ringTone(Texts::noMusicFile());
        else
            ringTone(Texts::alarmToneForDefault().arg(
                m_fallback ? m_fallbackReason + QStringLiteral("\r\n") + why : why));
        return;
    }
    m_sounding = false;
    m_controls.showLook(TransportLook::Stopped);
    refreshPlaying();
    throw AppError(why);
}

void AlarmSequence::skip(const QString& why, bool playerStopped) {
    m_failedEntries.insert(m_entry);
    const QString entry = stringAt(PlayList, m_entry);
    qWarning("Music: playlist entry %s skipped", qUtf8Printable(entry));
    // A player that stopped is said as that, not as an entry that cannot
    // play; the entry still counts towards once round the list, so a player
    // that dies on everything cannot keep the walk going.
    if (playerStopped)
        m_playerStopped = true;
    else if (!m_reported.contains(entry)) {
        m_reported.insert(entry);
        m_skipped << why;
    }
    if (m_failedEntries.size() < PlayList.size()) {
        walkOn();
        return;
    }
    // Once round the list and nothing plays.
    QString reason = takeSkipped(Texts::nothingInListPlays(), true);
    if (reason.isEmpty())
        reason = Texts::nothingInListPlays().arg(QString());
    m_failedEntries.clear();
    if (m_alarm) {
        fallBack(reason);
        return;
    }
    m_sounding = false;
    m_controls.showLook(TransportLook::Stopped);
    refreshPlaying();
    tell(reason);
}

QString AlarmSequence::takeSkipped(const QString& entriesText, bool evenIfTold) {
    QStringList parts;
    if (!m_skipped.isEmpty())
        parts << entriesText.arg(m_skipped.join(QStringLiteral("\r\n")));
    if (m_playerStopped && (evenIfTold || !m_toldStopped)) {
        parts << Texts::playerStoppedUnexpectedly();
        m_toldStopped = true;
    }
    m_skipped.clear();
    m_playerStopped = false;
    return parts.join(QStringLiteral("\r\n\r\n"));
}

void AlarmSequence::tellSkipped() {
    const QString text = takeSkipped(Texts::listEntriesSkipped(), false);
    if (!text.isEmpty())
        tell(text);
}

void AlarmSequence::outputFailed(const QString& detail) {
    if (!m_sounding)
        return;
    RetryTimer->start();
    if (m_toldOutput)
        return;
    m_toldOutput = true;
    tell(Texts::soundOutputLost().arg(detail));
}

void AlarmSequence::RetryTimerTimer() {
    RetryTimer->stop();
    if (!m_sounding || m_platform.alarmTone.isSounding())
        return;
    // Afresh from its start: the open says when the sound is back.
    MediaPlayer1->setNotify(false);
    MediaPlayer1->Open();
    MediaPlayer1->setNotify(endReported());
    MediaPlayer1->Play();
    m_controls.showLook(TransportLook::Playing);
    refreshPlaying();
}

bool AlarmSequence::endReported() const {
    return (m_controls.listMode() && !m_fallback) || m_controls.repeat();
}

void AlarmSequence::tell(const QString& text) {
    if (!m_notices.contains(text))
        m_notices << text;
    if (m_telling)
        return;
    m_telling = true;
    while (!m_notices.isEmpty()) {
        const QString next = m_notices.takeFirst();
        try {
            m_platform.dialogs.notice(next);
        } catch (...) {
            m_telling = false;
            throw;
        }
    }
    m_telling = false;
}

void AlarmSequence::refreshPlaying() {
    const bool tone = m_platform.alarmTone.isSounding();
    const bool playing = tone || MediaPlayer1->isPlaying();
    const QString file = playing && !tone ? MediaPlayer1->FileName : QString();
    if (playing == m_playing && file == m_playingFile)
        return;
    m_playing = playing;
    m_playingFile = file;
    Q_EMIT playingChanged();
}
