// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/TMediaPlayer.h"
#include "platform/OpenDialog.h"
#include "platform/Platform.h"

#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

// The three looks of the transport buttons (play, pause or resume, stop).
enum class TransportLook { Playing, Ready, Stopped };

// What the alarm reads from and shows on the main window. Read afresh at each
// use: a message box in between lets the user change a box.
class AlarmControls {
public:
    virtual ~AlarmControls() = default;
    virtual bool repeat() const = 0;   // "音樂Repeat"
    virtual bool random() const = 0;   // "隨機播放"
    virtual bool listMode() const = 0; // "音樂清單"
    virtual void showLook(TransportLook look) = 0;
    // A music file's name, without its directory, in the status bar.
    virtual void showFileName(const QString& name) = 0;
};

// The alarm music: the player, the file chosen last, the playlist in memory
// and the way through it, in order or at random, once or without end.
// Nothing here touches a music file itself: the player's device opens it and
// answers later, and the answers decide what comes next. An alarm never ends
// in silence: what cannot play is skipped or replaced by the default sound,
// a sound system that fails is tried again, and without music at all the
// desktop's alarm sound rings; the user is told, once.
class AlarmSequence : public QObject {
    Q_OBJECT
public:
    // The schedule's Start/Stop button, pressed from code when an alarm
    // starts; it ends the run. Says why, when it could not read the playlist.
    using PressStartStop = std::function<std::optional<QString>()>;

    AlarmSequence(const Platform& platform, AlarmControls& controls, QObject* parent = nullptr);
    ~AlarmSequence() override;

    QStringList PlayList;
    // The entry of PlayList that plays next.
    int PlayIndex = 0;
    TMediaPlayer* const MediaPlayer1;
    TOpenDialog OpenDialog1;
    // Tries the sound system again after it failed, while music should sound.
    QTimer* const RetryTimer;

    // Empties PlayList and fills it from AppDir's "Mlist.txt"; false when the
    // file is missing or has no lines.
    bool readPlayList();
    // Stops the music and lets the user choose a music file; the chosen file
    // is opened, not played.
    void chooseFile();
    // Plays the chosen file, or the playlist in list mode.
    void play();
    void pauseOrResume();
    void stop();
    // Plays the playlist from its first entry.
    void startList();
    // After every completion the player reports: plays the same file again
    // (repeat) or walks on through the list.
    void playerNotified();
    // At the alarm's target: stops the schedule and plays the chosen file,
    // the default sound or the playlist.
    void startAlarm(const PressStartStop& pressStartStop);
    // The schedule's every tick: the repeat setting reaches the player.
    void pushRepeat();
    // RetryTimer's handler: the music the sound system cut off plays again.
    void RetryTimerTimer();

    // Music sounds (or is on its way): the file it plays, empty while the
    // desktop's alarm sound rings in its place.
    bool isPlaying() const { return m_playing; }
    QString playingFile() const { return m_playingFile; }

Q_SIGNALS:
    // isPlaying() or playingFile() changed.
    void playingChanged();

private:
    // What the file being opened is for: it decides what a failure does.
    enum class Purpose { Choose, Single, ListStart, ListEntry, AlarmFile, AlarmDefault, Fallback };

    void openAndPlay(Purpose purpose);
    // The list walk's next step: the entry at PlayIndex, or a random one.
    void walkOn();
    // Plays the default sound in place of what could not play; says why
    // once it sounds.
    void fallBack(const QString& reason);
    // The desktop's alarm sound in place of any music; says why.
    void ringTone(const QString& reason);
    void stopSounding();
    void playerOpened();
    void playerFailed(const TMediaPlayer::Fault& fault);
    void fileFailed(const QString& why, MediaDevice::Fault::Kind kind);
    void outputFailed(const QString& detail);
    // A list entry that cannot play, or that played until the player
    // stopped: the walk goes on, once round at most.
    void skip(const QString& why, bool playerStopped);
    // What the walk passed over since it last said so, as one text: the
    // entries in `entriesText`, and a player that stopped (unless said
    // before, or `evenIfTold`). Empty when there is nothing to say.
    QString takeSkipped(const QString& entriesText, bool evenIfTold);
    void tellSkipped();
    // A notice, never one inside another: what comes while one is open
    // follows it.
    void tell(const QString& text);
    void refreshPlaying();
    bool endReported() const;

    const Platform m_platform;
    AlarmControls& m_controls;
    QRandomGenerator m_random;
    // The default sound stands in for what an alarm could not play.
    bool m_fallback = false;
    QString m_fallbackReason;
    Purpose m_purpose = Purpose::Single;
    // An alarm sounds, from its target until the user stops or replaces it.
    bool m_alarm = false;
    // Music should sound now: the sound system's failures are tried again.
    bool m_sounding = false;
    // The list entry being opened or playing.
    int m_entry = 0;
    // Entries that failed since one last played, and what was said of them.
    QSet<int> m_failedEntries;
    QStringList m_skipped;
    QSet<QString> m_reported;
    // The player stopped since the walk last said so; said once per alarm.
    bool m_playerStopped = false;
    bool m_toldStopped = false;
    bool m_toldOutput = false;
    QStringList m_notices;
    bool m_telling = false;
    bool m_playing = false;
    QString m_playingFile;
};
