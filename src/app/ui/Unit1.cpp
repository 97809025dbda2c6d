// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "app/UnsavedWork.h"
#include "app/ushldlg.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "music/TMediaPlayer.h"
#include "notes/Notebook.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/SecondTimer.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/SlidePopUp.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"
#include "widgets/SkinForm.h"
#include "widgets/StatusBar.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// Builds `count` resource paths as folder/NN, with a two-digit, zero-padded index. For example,
// resources("list1", 3) gives list1/00, list1/01 and list1/02, one per picture numbered in
// TransportPicture or MenuPicture; a count of 0 gives an empty list.
QStringList resources(const QString& folder, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/%2").arg(folder).arg(i, 2, 10, QLatin1Char('0'));
    return paths;
}

// The three time boxes take only digits and backspace.
void filterTimeKey(QChar& key) {
    // QChar(8) is backspace. A digit or a backspace passes unchanged; any other character becomes
    // the null character, which eventFilter takes as "drop this key press".
    if (key == QChar(8) || (key >= u'0' && key <= u'9'))
        return;
    key = QChar(0);
}

} // namespace

// Members are built in declaration order, and m_alarm and m_schedule are declared before Timer1,
// MediaPlayer1 and SlidePopUp1, which are read out of them, so they must exist first. m_remote is
// declared last and takes the schedule once it exists. Each static_cast picks the interface of
// this window that a collaborator is given.
TForm1::TForm1(const Platform& platform, Notebook& notebook, NoteWindows& noteWindows,
               UnsavedWork& unsaved, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_notebook(notebook), m_noteWindows(noteWindows),
      m_unsaved(unsaved),
      m_alarm(std::make_unique<AlarmSequence>(platform, static_cast<AlarmControls&>(*this))),
      m_schedule(std::make_unique<ShutdownSchedule>(platform, static_cast<ScheduleControls&>(*this),
                                                    *m_alarm, unsaved)),
      Timer1(m_schedule->Timer1), MediaPlayer1(m_alarm->MediaPlayer1),
      ImageList1(QSize(16, 16), resources(QStringLiteral("list1"), TransportPicture::Count)),
      ImageList2(QSize(24, 24), resources(QStringLiteral("list2"), MenuPicture::Count)),
      SlidePopUp1(m_schedule->SlidePopUp1), m_popupWindows(std::make_unique<PopupWindows>(this)),
      m_remote(std::make_unique<RemoteControl>(static_cast<CommandDesk&>(*this), *m_schedule,
                                               platform.clock)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ImageList::windowIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window's font first, so that every control takes it.
    setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 11));
    setupUi(this);
    // setUpControls and buildMenu both use widgets that setupUi has just made; buildMenu also
    // attaches its menu to GroupBox1.
    setUpControls();
    buildMenu();

    // The clock shows itself at the next second.
    Timer2 = new SecondTimer(m_platform.clock, SecondTimer::FirstTick::NextSecond,
                             QStringLiteral("Timer2"), this);
    // The shut-down dialog asks this before ending the session: first the usual close query, then,
    // if that passed, saving pending work. A save that fails leaves the answer to the user's
    // confirmation. The answer is stored so that SessionEndQuery does not ask a second time.
    ShutDownDialog1 = new TShutDownDialog(
        m_platform.shutdownPrompt,
        [this] {
            bool canClose = true;
            FormCloseQuery(canClose);
            // The session ends with this program in it: nothing unsaved may
            // go down with it unless the user says so.
            if (canClose) {
                if (const QString failed = m_unsaved.savePending().failed; !failed.isEmpty())
                    canClose = m_platform.dialogs.confirm(Texts::unsavedNotSaved().arg(failed),
                                                          Texts::powerOffAnyway(),
                                                          Texts::countdownCancel());
            }
            m_sessionEndAgreed = canClose;
            return canClose;
        },
        this);
    // A refusal clears the stored agreement, so a later request from the desktop is asked about
    // again.
    ShutDownDialog1->OnRefused = [this] { m_sessionEndAgreed = false; };

    // The popups' windows are made by m_popupWindows.
    SlidePopUp1->setViewFactory(m_popupWindows.get());

    wireEvents();
    setUpTray();
    FormCreate();
    // Timer2 starts only after setUpTray, because each tick also runs refreshTray, which uses
    // AnimTrayIcon1.
    Timer2->setEnabled(true);
    // The hour box takes the keyboard first.
    Edit1->setFocus();
}

// Defined here rather than in the header, so the destructor of m_popupWindows, whose type the
// header only declares, is made where that type is known.
TForm1::~TForm1() = default;

void TForm1::setUpControls() {
    SkinForm1->setCaption(Texts::mainWindowTitle());
    GroupBox1->setTitle(Texts::settingsGroupTitle());
    // Captions and tips are set from tables; MRand and ImgBtn1 appear in both, getting a caption
    // and a tip.
    const std::pair<QAbstractButton*, QString> captions[] = {
        {TimeCkBox, Texts::modeShutdown()},
        {MusicCkbox, Texts::modeAlarm()},
        {CheckBox3, Texts::warnFiveMinutesBefore()},
        {NoteCbk, Texts::remindNotes()},
        {Recbk, Texts::repeatMusic()},
        {MRand, Texts::shuffle()},
        {MListCbx, Texts::playFromList()},
        {Button1, Texts::loopTest()},
        {ImgBtn1, Texts::loadFile()},
        {ImgBtn2, Texts::start()}};
    for (const auto& [button, caption] : captions)
        button->setText(caption);
    const std::pair<QWidget*, QString> hints[] = {{ImgBtn4, Texts::openNotebookHint()},
                                                  {MRand, Texts::shuffleHint()},
                                                  {MListCbx, Texts::playFromListHint()},
                                                  {ImgBtn3, Texts::openPlaylistEditorHint()},
                                                  {ImgBtn1, Texts::loadFileHint()}};
    for (const auto& [control, hint] : hints)
        control->setToolTip(hint);

    // The two image buttons draw from ImageList2 (24 × 24) and the transport buttons from
    // ImageList1 (16 × 16). setImages takes the list's address; the lists are members, so they
    // live as long as the buttons.
    const std::pair<ImgBtn*, int> menuPictures[] = {{ImgBtn4, MenuPicture::FolderFace},
                                                    {ImgBtn3, MenuPicture::MusicStar}};
    for (const auto& [button, picture] : menuPictures) {
        button->setImages(&ImageList2);
        button->setImageIndex(picture);
    }
    // Before the first showLook, Play shows its coloured picture while Pause and Stop show their
    // grey ones.
    const std::pair<ImgBtn*, int> transportPictures[] = {{mp1, TransportPicture::Play},
                                                         {mp2, TransportPicture::PauseGrey},
                                                         {mp3, TransportPicture::StopGrey}};
    for (const auto& [button, picture] : transportPictures) {
        button->setImages(&ImageList1);
        button->setImageIndex(picture);
    }
    // Each spinner drives one box. shownTarget reads UpDown1, UpDown2 and UpDown3 as the hour,
    // minute and second.
    UpDown1->setAssociate(Edit1);
    UpDown2->setAssociate(Edit2);
    UpDown3->setAssociate(Edit3);

    // The group box's style sheet stops the window's font from reaching its
    // children; hand it on explicitly.
    for (QWidget* child : GroupBox1->findChildren<QWidget*>())
        child->setFont(font());
}

// Items are added in menu order: show, hide, animate, separator, shut down now, separator, the
// three extras, a separator, leave. Each object name repeats the member's name.
void TForm1::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& name, const QString& caption, int picture) {
        QAction* action = PopupMenu1->addAction(ImageList2.icon(picture), caption);
        action->setObjectName(name);
        return action;
    };
    auto separator = [this](const QString& name) {
        QAction* action = PopupMenu1->addSeparator();
        action->setObjectName(name);
        return action;
    };
    N2 = item(QStringLiteral("N2"), Texts::show(), MenuPicture::GreyChip);
    N1 = item(QStringLiteral("N1"), Texts::hide(), MenuPicture::RedChip);
    N8 = item(QStringLiteral("N8"), Texts::animate(), MenuPicture::MonitorTree);
    N8->setCheckable(true);
    N3 = separator(QStringLiteral("N3"));
    N5 = item(QStringLiteral("N5"), Texts::shutDownNow(), MenuPicture::PowerSymbol);
    N6 = separator(QStringLiteral("N6"));
    // The extras have no picture and start hidden; refreshTray shows them as a shutdown or music
    // requires.
    auto extra = [this](const QString& name, const QString& caption) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(name);
        action->setVisible(false);
        return action;
    };
    PostponeMenuItem = extra(QStringLiteral("PostponeMenuItem"), Texts::postponeTenMinutes());
    CancelMenuItem = extra(QStringLiteral("CancelMenuItem"), Texts::cancelShutdown());
    StopMusicMenuItem = extra(QStringLiteral("StopMusicMenuItem"), Texts::stopMusic());
    // Hidden as well, so that no stray separator shows while none of the extras does.
    N7 = separator(QStringLiteral("N7"));
    N7->setVisible(false);
    N4 = item(QStringLiteral("N4"), Texts::leave(), MenuPicture::Computer);

    // The position comes in the group box's coordinates; popup needs screen coordinates.
    connect(GroupBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(GroupBox1->mapToGlobal(pos)); });
}

// Every handler is connected through ErrorReport::guarded with the platform's dialogs.
void TForm1::wireEvents() {
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    // A check box runs its handler whenever its state really changes, by the
    // user or by code.
    connect(TimeCkBox, &QCheckBox::toggled, this, guarded(dialogs, this, &TForm1::TimeCkBoxClick));
    connect(MusicCkbox, &QCheckBox::toggled, this,
            guarded(dialogs, this, &TForm1::MusicCkboxClick));
    connect(ImgBtn2, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn2Click));
    // Timer1Timer runs both on Timer1's second and whenever the schedule emits tickWanted.
    connect(Timer1, &SecondTimer::timeout, this, guarded(dialogs, this, &TForm1::Timer1Timer));
    connect(m_schedule.get(), &ShutdownSchedule::tickWanted, this,
            guarded(dialogs, this, &TForm1::Timer1Timer));
    connect(Timer2, &SecondTimer::timeout, this, guarded(dialogs, this, &TForm1::Timer2Timer));
    connect(NoteCbk, &QCheckBox::toggled, this, guarded(dialogs, this, &TForm1::NoteCbkClick));
    connect(ImgBtn4, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn4Click));
    connect(ImgBtn3, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn3Click));
    connect(ImgBtn1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn1Click));
    connect(mp1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp1Click));
    connect(mp2, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp2Click));
    connect(mp3, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp3Click));
    connect(Button1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::Button1Click));
    // The player reports through a callback rather than a signal.
    MediaPlayer1->OnNotify = guarded(dialogs, this, &TForm1::MediaPlayer1Notify);
    // This window filters the key presses of the three time boxes; see eventFilter.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->installEventFilter(this);
}

// The picker is capped at DateTimeValue::lastDate and starts on today by the platform clock; the
// playlist and the reminder lists start empty.
void TForm1::FormCreate() {
    DateTimePicker1->setMaximumDate(DateTimeValue::lastDate());
    DateTimePicker1->setDate(m_platform.clock.now().date());
    m_alarm->PlayList.clear();
    m_notebook.reminders().clear();
}

// This only ever lowers CanClose to false: a "yes" leaves the caller's value as it is, so callers
// start it at true.
void TForm1::FormCloseQuery(bool& CanClose) {
    if (!m_platform.dialogs.systemBox(Texts::reallyLeave(), Texts::closeProgramTitle()))
        CanClose = false;
}

// CanClose is left untouched when the user has already agreed in the shut-down dialog, or when the
// schedule is powering off itself; otherwise the user is asked, just as when closing.
void TForm1::SessionEndQuery(bool& CanClose) {
    if (m_sessionEndAgreed || m_schedule->powerOffRequest().poweringOff())
        return;
    FormCloseQuery(CanClose);
}

// canClose starts true, so only a refusal in FormCloseQuery keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    ErrorReport::run(m_platform.dialogs, [&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

// Only typed characters in Edit1 to Edit3 reach the filters. For example, "a" in Edit2 is
// printable, is turned into null and is dropped by returning true, while "5" passes on to the box.
// Tab gives "\t" and Ctrl+C gives "\x03"; neither is printable, so both pass unfiltered.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // The filters judge typed characters; Tab, Enter, Escape and the
        // control shortcuts move and command, and pass.
        const bool typed = !text.isEmpty() && (text.front() == QChar(8) || text.front().isPrint());
        if (typed && (watched == Edit1 || watched == Edit2 || watched == Edit3)) {
            QChar key = text.front();
            if (watched == Edit1)
                Edit1KeyPress(key);
            else if (watched == Edit2)
                Edit2KeyPress(key);
            else
                Edit3KeyPress(key);
            if (key.isNull())
                return true;
        }
    }
    // Every other event, and each key the filter let through, goes on as usual.
    return QWidget::eventFilter(watched, event);
}

// All three boxes share the same digits-and-backspace rule.
void TForm1::Edit1KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

void TForm1::Edit2KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

void TForm1::Edit3KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

// Unticking MusicCkbox fires its toggled signal, but MusicCkboxClick does nothing on an unticked
// box. The warning is re-armed on every change, whether the box is ticked or not.
void TForm1::TimeCkBoxClick() {
    if (TimeCkBox->isChecked())
        MusicCkbox->setChecked(false);
    m_schedule->rearmWarning();
}

// The two modes exclude each other, but both may be unticked. Unticking TimeCkBox here runs
// TimeCkBoxClick, which re-arms the warning.
void TForm1::MusicCkboxClick() {
    if (MusicCkbox->isChecked())
        TimeCkBox->setChecked(false);
}

void TForm1::ImgBtn2Click() {
    m_schedule->startStop();
}

// The schedule is given the notebook's date separator on every tick.
void TForm1::Timer1Timer() {
    m_schedule->tick(m_notebook.dateSeparator());
}

// The schedule reads the controls as they stand: the date as a QDate, and the hour, minute and
// second as the boxes' unparsed text.
QDate TForm1::targetDate() const {
    return DateTimePicker1->date();
}

QString TForm1::hourText() const {
    return Edit1->text();
}

QString TForm1::minuteText() const {
    return Edit2->text();
}

QString TForm1::secondText() const {
    return Edit3->text();
}

bool TForm1::shutdownMode() const {
    return TimeCkBox->isChecked();
}

bool TForm1::alarmMode() const {
    return MusicCkbox->isChecked();
}

bool TForm1::listMode() const {
    return MListCbx->isChecked();
}

bool TForm1::warningEnabled() const {
    return CheckBox3->isChecked();
}

// Reports the whole widget's size.
QSize TForm1::clientSize() const {
    return size();
}

void TForm1::showRunning(bool running) {
    ImgBtn2->setText(running ? Texts::stop() : Texts::start());
}
