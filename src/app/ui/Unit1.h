#pragma once

#include "core/DateTimeValue.h"
#include "platform/OpenDialog.h"
#include "platform/Platform.h"
#include "widgets/ImageList.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>
#include <optional>

class ImgBtn;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class ReminderLists;
class SecondTimer;
class SkinForm;
class StatusBar;
class TMediaPlayer;
class TNoteForm;
class TNoteShForm;
class TShutDownDialog;
class UpDown;

// The status bar's panels: the music file's name and the time of day.
namespace StatusPanel {
enum : int { FileName = 0, Clock = 1 };
}

// The main window: every setting of the shutdown schedule and of the music
// alarm, the player's buttons, the status bar and the two one-second timers.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `reminders` are the lists the notebook fills and the reminder tick
    // reads.
    TForm1(const Platform& platform, ReminderLists& reminders, QWidget* parent = nullptr);
    ~TForm1() override;

    QStringList PlayList;
    int PlayIndex = 0;
    bool WarningShown = false;
    bool NoteAlertArmed = false;
    QStringList& NoteDueList;
    QStringList& NoteTitleList;
    QStringList& NoteContentList;
    QList<std::optional<DateTimeValue>>& NoteDueValues;

    // Controls, named as their objectName.
    SkinForm* SkinForm1;
    QGroupBox* GroupBox1;
    QCheckBox* TimeCkBox;
    QCheckBox* MusicCkbox;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit1;
    UpDown* UpDown1;
    QLineEdit* Edit2;
    UpDown* UpDown2;
    QLineEdit* Edit3;
    UpDown* UpDown3;
    QFrame* Bevel1;
    QCheckBox* CheckBox3;
    QPushButton* Button1;
    QCheckBox* NoteCbk;
    ImgBtn* ImgBtn4;
    QCheckBox* Recbk;
    QCheckBox* MRand;
    QCheckBox* MListCbx;
    ImgBtn* ImgBtn3;
    ImgBtn* mp1;
    ImgBtn* mp2;
    ImgBtn* mp3;
    ImgBtn* ImgBtn1;
    ImgBtn* ImgBtn2;
    StatusBar* StatusBar1;

    // Components.
    SecondTimer* Timer1;
    SecondTimer* Timer2;
    QMenu* PopupMenu1;
    QAction* N2;
    QAction* N1;
    QAction* N8;
    QAction* N3;
    QAction* N5;
    QAction* N6;
    QAction* N4;
    TShutDownDialog* ShutDownDialog1;
    const ImageList ImageList1;
    const ImageList ImageList2;

    // Handlers.
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void Edit1KeyPress(QChar& Key);
    void Edit2KeyPress(QChar& Key);
    void Edit3KeyPress(QChar& Key);
    void TimeCkBoxClick();
    void MusicCkboxClick();
    void ImgBtn2Click();
    void Timer1Timer();
    void Timer2Timer();
    void AdjustToken();
    void PowerOffNow();

    // Alarm player (Unit1Player.cpp).
    TMediaPlayer* MediaPlayer1;
    TOpenDialog OpenDialog1;
    void ImgBtn1Click();
    void mp1Click();
    void mp2Click();
    void mp3Click();
    void Button1Click();
    void MediaPlayer1Notify();
    void AlarmStart();

    // Notes and reminders (Unit1Notes.cpp).
    // The notebook and the reminder window, created after this window.
    void setNoteWindows(TNoteForm* notebook, TNoteShForm* reminder);
    void NoteCbkClick();
    void ImgBtn4Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void setTabOrder();
    void wireEvents();
    void reportPowerOffFailure(const QString& error);
    // Ends a run whose press at the target was refused, so the target acts
    // once per start.
    void stopSchedule();

    // Alarm player (Unit1Player.cpp).
    enum class TransportLook { Playing, Ready, Stopped };
    void showTransport(TransportLook look);
    void openAndPlay();
    QRandomGenerator m_random;

    const Platform m_platform;
    QString m_canPowerOffAnswer;
    // Notes and reminders.
    ReminderLists& m_reminders;
    TNoteForm* m_noteForm = nullptr;
    TNoteShForm* m_noteShForm = nullptr;
    // Alarm player.
    bool m_inTimer1Tick = false;
};
