#include "app/ui/Unit1.h"

#include "app/ushldlg.h"
#include "core/Texts.h"
#include "music/TMediaPlayer.h"
#include "notes/Reminders.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/SecondTimer.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"
#include "widgets/SkinForm.h"
#include "widgets/StatusBar.h"
#include "widgets/TimeRow.h"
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
#include <tuple>

namespace {
QStringList resources(const QString& folder, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral(":/icons/%1/%2.svg").arg(folder).arg(i, 2, 10, QLatin1Char('0'));
    return paths;
}

// The three time boxes take only digits and backspace.
void filterTimeKey(QChar& key) {
    if (key == QChar(8) || (key >= u'0' && key <= u'9'))
        return;
    key = QChar(0);
}

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TForm1::TForm1(const Platform& platform, ReminderLists& reminders, QWidget* parent)
    : QWidget(parent), m_platform(platform),
      m_alarm(std::make_unique<AlarmSequence>(platform, static_cast<AlarmControls&>(*this))),
      m_schedule(std::make_unique<ShutdownSchedule>(platform, static_cast<ScheduleControls&>(*this),
                                                    *m_alarm)),
      m_reminders(reminders), PlayList(m_alarm->PlayList), PlayIndex(m_alarm->PlayIndex),
      WarningShown(m_schedule->WarningShown), NoteDueList(reminders.NoteDueList),
      NoteTitleList(reminders.NoteTitleList), NoteContentList(reminders.NoteContentList),
      NoteDueValues(reminders.NoteDueValues), Timer1(m_schedule->Timer1),
      MediaPlayer1(m_alarm->MediaPlayer1), OpenDialog1(m_alarm->OpenDialog1),
      ImageList1(QSize(16, 16), resources(QStringLiteral("list1"), TransportPicture::Count)),
      ImageList2(QSize(24, 24), resources(QStringLiteral("list2"), MenuPicture::Count)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(227, 244);

    buildControls();
    buildMenu();
    setTabOrder();

    // The clock shows itself at the next second.
    Timer2 = new SecondTimer(m_platform.clock, SecondTimer::FirstTick::NextSecond,
                             QStringLiteral("Timer2"), this);
    ShutDownDialog1 = new TShutDownDialog(
        m_platform.shutdownPrompt,
        [this] {
            bool canClose = true;
            FormCloseQuery(canClose);
            return canClose;
        },
        this);

    wireEvents();
    FormCreate();
    Timer2->setEnabled(true);
    Edit1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    SkinForm1 =
        new SkinForm(QStringLiteral("SkinForm1"), this, SkinForm::Style::Violet, Texts::MainCaption,
                     SkinForm::ControlBox | SkinForm::Close | SkinForm::Minimise);

    GroupBox1 = new QGroupBox(Texts::GroupCaption, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, SkinForm::kStripHeight, 227, 244 - SkinForm::kStripHeight);
    GroupBox1->setStyleSheet(QStringLiteral(
        "QGroupBox#GroupBox1 { color: #800080; border: 1px solid #b8aed0; margin-top: 6px; }"
        "QGroupBox#GroupBox1::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
    QWidget* g = GroupBox1;

    TimeCkBox = checkBox(QStringLiteral("TimeCkBox"), Texts::TimeCkBox, g);
    TimeCkBox->setGeometry(8, 14, 90, 18);
    MusicCkbox = checkBox(QStringLiteral("MusicCkbox"), Texts::MusicCkbox, g);
    MusicCkbox->setGeometry(118, 14, 90, 18);

    DateTimePicker1 = new QDateEdit(g);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setGeometry(8, 35, 110, 21);

    const TimeRow time(g, QRect(8, 60, 24, 21), 46);
    std::tie(Edit1, Edit2, Edit3) = std::tuple(time.edits[0], time.edits[1], time.edits[2]);
    std::tie(UpDown1, UpDown2, UpDown3) =
        std::tuple(time.upDowns[0], time.upDowns[1], time.upDowns[2]);

    Bevel1 = new QFrame(g);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 86, 219, 4);

    CheckBox3 = checkBox(QStringLiteral("CheckBox3"), Texts::CheckBox3, g);
    CheckBox3->setGeometry(8, 92, 150, 18);
    Button1 = new QPushButton(Texts::Button1, g);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(160, 90, 60, 21);
    Button1->setVisible(false);

    NoteCbk = checkBox(QStringLiteral("NoteCbk"), Texts::NoteCbk, g);
    NoteCbk->setGeometry(8, 112, 90, 18);
    ImgBtn4 = new ImgBtn(QStringLiteral("ImgBtn4"), g);
    ImgBtn4->setImages(&ImageList2);
    ImgBtn4->setImageIndex(MenuPicture::FolderFace);
    ImgBtn4->setToolTip(Texts::ImgBtn4Hint);
    ImgBtn4->setGeometry(186, 94, 32, 32);

    Recbk = checkBox(QStringLiteral("Recbk"), Texts::Recbk, g);
    Recbk->setChecked(true);
    Recbk->setGeometry(8, 131, 110, 18);
    MRand = checkBox(QStringLiteral("MRand"), Texts::MRand, g);
    MRand->setToolTip(Texts::MRandHint);
    MRand->setGeometry(8, 150, 80, 18);
    MListCbx = checkBox(QStringLiteral("MListCbx"), Texts::MListCbx, g);
    MListCbx->setToolTip(Texts::MListCbxHint);
    MListCbx->setGeometry(90, 150, 90, 18);
    ImgBtn3 = new ImgBtn(QStringLiteral("ImgBtn3"), g);
    ImgBtn3->setImages(&ImageList2);
    ImgBtn3->setImageIndex(MenuPicture::MusicStar);
    ImgBtn3->setToolTip(Texts::ImgBtn3Hint);
    ImgBtn3->setGeometry(186, 134, 32, 32);

    auto transport = [&](const QString& name, int picture, int x) {
        auto* button = new ImgBtn(name, g);
        button->setImages(&ImageList1);
        button->setImageIndex(picture);
        button->setGeometry(x, 172, 25, 25);
        return button;
    };
    mp1 = transport(QStringLiteral("mp1"), TransportPicture::Play, 8);
    mp2 = transport(QStringLiteral("mp2"), TransportPicture::PauseGrey, 35);
    mp3 = transport(QStringLiteral("mp3"), TransportPicture::StopGrey, 62);
    ImgBtn1 = new ImgBtn(QStringLiteral("ImgBtn1"), g);
    ImgBtn1->setText(Texts::ImgBtn1);
    ImgBtn1->setToolTip(Texts::ImgBtn1Hint);
    ImgBtn1->setGeometry(96, 172, 58, 25);
    ImgBtn2 = new ImgBtn(QStringLiteral("ImgBtn2"), g);
    ImgBtn2->setText(Texts::Start);
    ImgBtn2->setGeometry(160, 172, 58, 25);

    StatusBar1 = new StatusBar(QStringLiteral("StatusBar1"), {170, 50}, g);
    StatusBar1->setGeometry(1, 202, 225, 21);

    // The group box's style sheet stops the window's font from reaching its
    // children; hand it on explicitly.
    for (QWidget* child : GroupBox1->findChildren<QWidget*>())
        child->setFont(font());
}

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
    N2 = item(QStringLiteral("N2"), Texts::MenuShow, MenuPicture::GreyChip);
    N1 = item(QStringLiteral("N1"), Texts::MenuHide, MenuPicture::RedChip);
    N8 = item(QStringLiteral("N8"), Texts::MenuAnimate, MenuPicture::MonitorTree);
    N8->setCheckable(true);
    N3 = separator(QStringLiteral("N3"));
    N5 = item(QStringLiteral("N5"), Texts::MenuShutDownNow, MenuPicture::WindowFlag);
    N6 = separator(QStringLiteral("N6"));
    N4 = item(QStringLiteral("N4"), Texts::MenuExit, MenuPicture::Computer);

    GroupBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GroupBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(GroupBox1->mapToGlobal(pos)); });
}

void TForm1::setTabOrder() {
    const QList<QWidget*> order = {
        Edit1,           Edit2,      Edit3,    CheckBox3, TimeCkBox, UpDown1, UpDown2, UpDown3,
        DateTimePicker1, MusicCkbox, ImgBtn1,  ImgBtn2,   mp1,       mp2,     mp3,     Recbk,
        NoteCbk,         MRand,      MListCbx, ImgBtn3,   ImgBtn4,   Button1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::wireEvents() {
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    // A check box runs its handler whenever its state really changes, by the
    // user or by code.
    connect(TimeCkBox, &QCheckBox::toggled, this, guarded(dialogs, this, &TForm1::TimeCkBoxClick));
    connect(MusicCkbox, &QCheckBox::toggled, this,
            guarded(dialogs, this, &TForm1::MusicCkboxClick));
    connect(ImgBtn2, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn2Click));
    connect(Timer1, &SecondTimer::timeout, this, guarded(dialogs, this, &TForm1::Timer1Timer));
    connect(Timer2, &SecondTimer::timeout, this, guarded(dialogs, this, &TForm1::Timer2Timer));
    connect(NoteCbk, &QCheckBox::toggled, this, guarded(dialogs, this, &TForm1::NoteCbkClick));
    connect(ImgBtn4, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn4Click));
    connect(ImgBtn1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::ImgBtn1Click));
    connect(mp1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp1Click));
    connect(mp2, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp2Click));
    connect(mp3, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::mp3Click));
    connect(Button1, &QPushButton::clicked, this, guarded(dialogs, this, &TForm1::Button1Click));
    MediaPlayer1->OnNotify = guarded(dialogs, this, &TForm1::MediaPlayer1Notify);
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->installEventFilter(this);
}

void TForm1::FormCreate() {
    DateTimePicker1->setDate(m_platform.clock.now().date());
    PlayList.clear();
    m_reminders.clear();
}

void TForm1::FormCloseQuery(bool& CanClose) {
    if (!m_platform.dialogs.systemBox(Texts::CloseQuery, Texts::CloseQueryTitle))
        CanClose = false;
}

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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && (watched == Edit1 || watched == Edit2 || watched == Edit3)) {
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
    return QWidget::eventFilter(watched, event);
}

void TForm1::Edit1KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

void TForm1::Edit2KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

void TForm1::Edit3KeyPress(QChar& Key) {
    filterTimeKey(Key);
}

void TForm1::TimeCkBoxClick() {
    if (TimeCkBox->isChecked())
        MusicCkbox->setChecked(false);
    WarningShown = false;
}

void TForm1::MusicCkboxClick() {
    if (MusicCkbox->isChecked())
        TimeCkBox->setChecked(false);
}

void TForm1::ImgBtn2Click() {
    m_schedule->startStop();
}

void TForm1::Timer1Timer() {
    m_schedule->tick();
}

void TForm1::AdjustToken() {
    m_schedule->adjustToken();
}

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

void TForm1::showRunning(bool running) {
    ImgBtn2->setText(running ? Texts::Stop : Texts::Start);
}
