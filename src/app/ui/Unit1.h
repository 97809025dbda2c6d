// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RemoteControl.h"
#include "app/ShutdownSchedule.h"
#include "app/StayAwake.h"
#include "music/AlarmSequence.h"
#include "platform/Platform.h"
#include "ui_Unit1.h"
#include "widgets/ImageList.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class Notebook;
class NoteWindows;
class UnsavedWork;
class PopupWindows;
class SecondTimer;
class TAnimTrayIcon;
class TMediaPlayer;
class TShutDownDialog;
class TSlidePopUp;

// The status bar's panels: the music file's name and the time of day.
namespace StatusPanel {
enum : int { FileName = 0, Clock = 1 };
}

// The pictures of ImageList1 (16 × 16, the transport buttons).
namespace TransportPicture {
enum : int {
    Play = 0,
    PlayGrey = 1,
    Pause = 2,
    PauseGrey = 3,
    Stop = 4,
    StopGrey = 5,
    BlueSquare = 6,
    GreySquare = 7,
    BlueArrow = 8,
    GreyArrow = 9,
    Count
};
}

// The pictures of ImageList2 (24 × 24, the two image buttons and the menu).
namespace MenuPicture {
enum : int {
    Notepad = 0,
    MusicStar = 1,
    Page = 2,
    FolderFace = 3,
    PowerSymbol = 4,
    RedChip = 5,
    GreyChip = 6,
    Computer = 7,
    MonitorTree = 8,
    Count
};
}

// The main window: every setting of the shutdown schedule and of the music
// alarm, the player's buttons, the status bar and the two one-second timers.
// Its controls come from Unit1.ui; the rules behind them are the schedule's
// and the alarm's.
class TForm1 : public QWidget, public Ui::TForm1, private AlarmControls, private CommandDesk {
    Q_OBJECT
public:
    // `notebook` holds the notes and the reminder lists the reminder tick
    // reads; `noteWindows` reaches the notes' windows, made after this one;
    // `unsaved` is saved before the program itself ends the session.
    TForm1(const Platform& platform, Notebook& notebook, NoteWindows& noteWindows,
           UnsavedWork& unsaved, QWidget* parent = nullptr);
    ~TForm1() override;

private:
    // The rules behind the window, created before anything refers to them.
    const Platform m_platform;
    Notebook& m_notebook;
    NoteWindows& m_noteWindows;
    UnsavedWork& m_unsaved;
    std::unique_ptr<AlarmSequence> m_alarm;
    std::unique_ptr<ShutdownSchedule> m_schedule;

public:
    bool NoteAlertArmed = false;

    // Components.
    SecondTimer* const Timer1;
    SecondTimer* Timer2;
    TMediaPlayer* const MediaPlayer1;
    QMenu* PopupMenu1;
    QAction* N2;
    QAction* N1;
    QAction* N8;
    QAction* N3;
    QAction* N5;
    QAction* N6;
    // Shown only while a shutdown runs, and while music plays.
    QAction* PostponeMenuItem;
    QAction* CancelMenuItem;
    QAction* StopMusicMenuItem;
    QAction* N7;
    QAction* N4;
    TShutDownDialog* ShutDownDialog1;
    TAnimTrayIcon* AnimTrayIcon1;
    const ImageList ImageList1;
    const ImageList ImageList2;
    TSlidePopUp* const SlidePopUp1;

    // Handlers.
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    // The desktop asks before the session ends. A power-off or log-out the
    // program asked for itself, or the user chose in its own shut-down
    // dialog after its close query, is not asked about again.
    void SessionEndQuery(bool& CanClose);
    void Edit1KeyPress(QChar& Key);
    void Edit2KeyPress(QChar& Key);
    void Edit3KeyPress(QChar& Key);
    void TimeCkBoxClick();
    void MusicCkboxClick();
    void ImgBtn2Click();
    void Timer1Timer();

    // Alarm player (Unit1Player.cpp).
    void ImgBtn1Click();
    void mp1Click();
    void mp2Click();
    void mp3Click();
    void Button1Click();
    void MediaPlayer1Notify();

    // Notes and reminders (Unit1Notes.cpp).
    void Timer2Timer();
    void NoteCbkClick();
    void ImgBtn4Click();

    // Commands from the command line (Unit1Commands.cpp), run on this window
    // as a user would.
    RemoteControl& remoteControl() { return *m_remote; }
    // The schedule's mode and target, for the lock that keeps the desktop
    // awake while it runs.
    StayAwake::Run scheduleRun() const;

    // The rules behind the window.
    const ShutdownSchedule& schedule() const { return *m_schedule; }
    ShutdownSchedule& schedule() { return *m_schedule; }
    const AlarmSequence& alarm() const { return *m_alarm; }

    // Playlist editor (Unit1Playlist.cpp).
    void ImgBtn3Click();
    // Tray menu and window visibility (Unit1Tray.cpp).
    void N2Click();
    void N1Click();
    void N8Click();
    void N5Click();
    void N4Click();
    void AnimTrayIcon1DblClick();
    void PostponeMenuItemClick();
    void CancelMenuItemClick();
    void StopMusicMenuItemClick();
    // The tip and the items that come and go with what is in play.
    void refreshTray();

Q_SIGNALS:
    // "建立音樂播放清單...": the playlist editor opens on these entries, the
    // file's as it is now, and the signal returns when it has closed.
    void playlistEditRequested(const QStringList& entries);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpControls();
    void buildMenu();
    void wireEvents();
    void setUpTray();
    void showInFront();

    // What the schedule and the alarm read and show.
    QDate targetDate() const override;
    QString hourText() const override;
    QString minuteText() const override;
    QString secondText() const override;
    bool shutdownMode() const override;
    bool alarmMode() const override;
    bool listMode() const override;
    bool warningEnabled() const override;
    void showRunning(bool running) override;
    QSize clientSize() const override;
    bool repeat() const override;
    bool random() const override;
    void showLook(TransportLook look) override;
    void showFileName(const QString& name) override;
    // What a command from the command line sees and does.
    QDateTime shownTarget() const override;
    bool waitingForUser() const override;
    void setTarget(const QDateTime& target) override;
    void tickMode(bool shutdown) override;
    void tickWarning(bool warning) override;
    void pressStartStop() override;
    void bringToFront() override;

    // Makes the windows of SlidePopUp1's popups.
    std::unique_ptr<PopupWindows> m_popupWindows;
    std::unique_ptr<RemoteControl> m_remote;
    // The user agreed, in the program's own shut-down dialog, to end the
    // session.
    bool m_sessionEndAgreed = false;
};
