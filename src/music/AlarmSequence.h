// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/OpenDialog.h"
#include "platform/Platform.h"

#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <functional>
#include <optional>

class TMediaPlayer;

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
// and the way through it, in order or at random, once or without end. Every
// failure is an AppError that ends the operation; notices go through the
// dialogs.
class AlarmSequence : public QObject {
    Q_OBJECT
public:
    AlarmSequence(const Platform& platform, AlarmControls& controls, QObject* parent = nullptr);
    ~AlarmSequence() override;

    QStringList PlayList;
    // The entry of PlayList that plays next.
    int PlayIndex = 0;
    TMediaPlayer* const MediaPlayer1;
    TOpenDialog OpenDialog1;
    // The schedule's Start/Stop button, pressed from code when an alarm
    // starts; it ends the run. Says why, when it could not read the playlist.
    std::function<std::optional<QString>()> pressStartStop;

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
    // the default sound or the playlist. An alarm never ends in silence:
    // what cannot play is replaced by the default sound, and the user told.
    void startAlarm();
    // The schedule's every tick: the repeat setting reaches the player.
    void pushRepeat();
    // The name of the file that plays or is paused; empty while silent.
    QString playing() const;

private:
    void openAndPlay();
    void playOrFallBack();
    // Plays the default sound in place of what could not play, then says why.
    void fallBack(const QString& reason);

    const Platform m_platform;
    AlarmControls& m_controls;
    QRandomGenerator m_random;
    // The default sound stands in for what an alarm could not play.
    bool m_fallback = false;
};
