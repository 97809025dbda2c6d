// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keyboard.h"
#include "ProgramRig.h"
#include "app/RemoteControl.h"
#include "app/ui/CountdownUnit.h"
#include "app/ushldlg.h"
#include "core/AppError.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "music/TMediaPlayer.h"
#include "platform/SecondTimer.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/SlidePopUp.h"
#include "tray/AnimTray.h"
#include "widgets/SkinForm.h"
#include "widgets/StatusBar.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using Main = MainWindow;

namespace {
// Picture and enabled state of mp1, mp2, mp3: "0+ 2+ 4+".
QString look(const TForm1& f) {
    QStringList parts;
    for (const ImgBtn* b : {f.mp1, f.mp2, f.mp3})
        parts << QString::number(b->imageIndex()) + (b->isEnabled() ? u'+' : u'-');
    return parts.join(u' ');
}

// The schedule gives its five-minute warning, as a shutdown run with the
// warning box ticked does four minutes before the target shown. The boxes,
// the clock and whether the schedule runs stay as they were, and no box's
// handler runs.
void giveWarning(Main& m) {
    TForm1& f = m.f();
    const QDateTime now = m.fake.clock.now();
    const bool shutdown = f.TimeCkBox->isChecked();
    const bool warning = f.CheckBox3->isChecked();
    const bool running = m.running();
    const QSignalBlocker blocker(f.TimeCkBox);
    f.TimeCkBox->setChecked(true);
    f.CheckBox3->setChecked(true);
    if (!running)
        f.ImgBtn2Click();
    const QDateTime target = m.f().schedule().target();
    m.at(target.addSecs(-240));
    f.Timer1Timer();
    if (!running)
        f.ImgBtn2Click();
    m.at(now);
    f.TimeCkBox->setChecked(shutdown);
    f.CheckBox3->setChecked(warning);
    if (!f.schedule().warningShown())
        qFatal("no warning given");
}
} // namespace

class TestUnit1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whatTheDefaultsDo();
    void tabOrder();
    void popupMenu();
    void upDownWraps_data();
    void upDownWraps();
    void timeBoxKeyFilter_data();
    void timeBoxKeyFilter();
    void keyboardReachesEveryControl();
    void modeBoxesExcludeEachOtherAndClearWarning();
    void handlersReachTheRules();
    void commandsWorkTheControls();
    void commandsWaitForNoBox();
    void closeQuery_data();
    void closeQuery();
    void shutDownDialogAsksCloseQuery();
    void warningPopupFromTheWindow();
    void trayIconAtStart();
    void trayShowsAndHides();
    void hideWithoutNotificationAreaMinimises();
    void trayRightClickPopsUpTheMenu();
    void animationToggle();
    void animationCheckMark();
    void shutDownNowPicture();
    void shutDownNowOpensOnlyTheDialog();
    void exitEndsAtOnce();
    void countdownWindow();
    void countdownButtons_data();
    void countdownButtons();
    void trayWhileAShutdownRuns();
    void trayStopsTheMusic();
    void sessionEndAfterTheProgramsOwnChoice();
};

void TestUnit1::whatTheDefaultsDo() {
    Main m(QTime(23, 50, 0));
    TForm1& f = m.f();
    // One size: asked to grow, the window stays as it is.
    const QSize size = f.size();
    f.resize(size + QSize(100, 100));
    QCOMPARE(f.size(), size);
    // The clock runs from the start, and nothing else: the default target
    // passes unarmed, no reminder is looked for (an empty notebook would be
    // told so), no file is named.
    m.notebook().open();
    QVERIFY(f.Timer2->isEnabled());
    QVERIFY(!m.running());
    m.at(QTime(23, 55, 55));
    Q_EMIT f.Timer2->timeout();
    QCOMPARE(f.StatusBar1->panelText(StatusPanel::Clock), QStringLiteral("23:55:55"));
    QCOMPARE(f.StatusBar1->panelText(StatusPanel::FileName), QString());
    QVERIFY(m.fake.dialogs.shown.isEmpty());
    QVERIFY(m.fake.power.requests.isEmpty() && m.fake.media.calls.isEmpty());

    // 定時關機 alone: today at 23:55:55, without the five-minute warning.
    m.at(QTime(23, 50, 0));
    QTest::mouseClick(f.TimeCkBox, Qt::LeftButton);
    QTest::mouseClick(f.ImgBtn2, Qt::LeftButton);
    for (const QTime t : {QTime(23, 50, 55), QTime(23, 55, 54)}) {
        m.at(t);
        Q_EMIT f.Timer1->timeout();
    }
    QCOMPARE(m.fake.beep.beeps, 0);
    QVERIFY(f.SlidePopUp1->popups().isEmpty());
    QVERIFY(m.fake.power.requests.isEmpty());
    m.at(QTime(23, 55, 55));
    Q_EMIT f.Timer1->timeout();
    m.deliver();
    QCOMPARE(m.fake.power.requests.size(), 1);

    // 音樂鬧鐘 alone: the default sound, not a list, again when it ends.
    const QString sound = m.existingFile(Names::defaultSound);
    m.at(QTime(23, 50, 0));
    QTest::mouseClick(f.MusicCkbox, Qt::LeftButton);
    QTest::mouseClick(f.ImgBtn2, Qt::LeftButton);
    m.at(QTime(23, 55, 55));
    Q_EMIT f.Timer1->timeout();
    m.deliver();
    QCOMPARE(m.fake.media.openPath, sound);
    const qsizetype played = m.fake.media.calls.size();
    m.fake.media.finish();
    m.deliver();
    QCOMPARE(m.fake.media.calls.mid(played), QStringList({"seek", "play"}));
    QCOMPARE(m.fake.power.requests.size(), 1);

    // The time boxes take no typing, deleting or pasting: only their arrows
    // and the up-downs change them.
    QApplication::clipboard()->setText(QStringLiteral("07"));
    for (QLineEdit* box : {f.Edit1, f.Edit2, f.Edit3}) {
        const QString before = box->text();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12"));
        for (const QKeySequence::StandardKey key :
             {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Delete})
            QTest::keySequence(box, key);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), before);
    }

    // Every control is found by its name.
    for (const char* name : {"TimeCkBox", "MusicCkbox", "DateTimePicker1", "Edit1",     "UpDown1",
                             "Edit2",     "UpDown2",    "Edit3",           "UpDown3",   "Bevel1",
                             "CheckBox3", "Button1",    "NoteCbk",         "ImgBtn4",   "Recbk",
                             "MRand",     "MListCbx",   "ImgBtn3",         "mp1",       "mp2",
                             "mp3",       "ImgBtn1",    "ImgBtn2",         "StatusBar1"})
        QVERIFY2(f.GroupBox1->findChild<QWidget*>(QString::fromLatin1(name)), name);
}

void TestUnit1::tabOrder() {
    Main m;
    TForm1& f = m.f();
    // As the controls stand: row by row, each row from left to right.
    const QList<QWidget*> expected = {
        f.TimeCkBox, f.MusicCkbox, f.DateTimePicker1, f.Edit1,     f.UpDown1, f.Edit2,
        f.UpDown2,   f.Edit3,      f.UpDown3,         f.CheckBox3, f.Button1, f.NoteCbk,
        f.ImgBtn4,   f.Recbk,      f.MRand,           f.MListCbx,  f.ImgBtn3, f.mp1,
        f.mp2,       f.mp3,        f.ImgBtn1,         f.ImgBtn2};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // Skip the focus proxies and inner widgets between two controls.
        QWidget* w = expected[i - 1]->nextInFocusChain();
        while (w != expected[i] && w != expected[i - 1] && !expected.contains(w))
            w = w->nextInFocusChain();
        QCOMPARE(w, expected[i]);
    }
}

void TestUnit1::popupMenu() {
    Main m;
    TForm1& f = m.f();
    // What a shutdown or the music adds stays out of sight while nothing
    // is in play.
    QList<QAction*> actions;
    for (QAction* action : f.PopupMenu1->actions())
        if (action->isVisible())
            actions << action;
    QCOMPARE(actions.size(), 7);
    const QStringList names = {"N2", "N1", "N8", "N3", "N5", "N6", "N4"};
    const QStringList captions = {"顯示", "隱藏", "動畫", "", "立即關機", "", "離開"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(actions[i]->objectName(), names[i]);
        QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
        if (!captions[i].isEmpty())
            QCOMPARE(actions[i]->text(), captions[i]);
    }
    QVERIFY(f.N8->isCheckable() && !f.N8->isChecked());
    QCOMPARE(f.GroupBox1->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestUnit1::upDownWraps_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("text");
    QTest::newRow("hour up from 23") << "1" << 23 << 1 << "0";
    QTest::newRow("hour down from 0") << "1" << 0 << -1 << "23";
    QTest::newRow("minute down from 0") << "2" << 0 << -1 << "59";
    QTest::newRow("minute up from 59") << "2" << 59 << 1 << "0";
    QTest::newRow("second down from 0") << "3" << 0 << -1 << "59";
    QTest::newRow("second up from 8") << "3" << 8 << 1 << "9";
}

void TestUnit1::upDownWraps() {
    QFETCH(QString, box);
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(QString, text);
    Main m;
    auto* upDown = m.f().findChild<UpDown*>(QStringLiteral("UpDown") + box);
    auto* edit = m.f().findChild<QLineEdit*>(QStringLiteral("Edit") + box);
    upDown->setPosition(from);
    // The arrow keys in the box step it like the arrow buttons.
    QTest::keyClick(edit, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit->text(), text);
    QCOMPARE(upDown->position(), text.toInt());
}

void TestUnit1::timeBoxKeyFilter_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("digit 0") << QChar(u'0') << true;
    QTest::newRow("digit 9") << QChar(u'9') << true;
    QTest::newRow("backspace") << QChar(8) << true;
    QTest::newRow("letter") << QChar(u'a') << false;
    QTest::newRow("blank") << QChar(u' ') << false;
    QTest::newRow("minus") << QChar(u'-') << false;
    QTest::newRow("full-width digit") << QChar(u'１') << false;
}

void TestUnit1::timeBoxKeyFilter() {
    QFETCH(QChar, key);
    QFETCH(bool, passes);
    Main m;
    for (auto handler : {&TForm1::Edit1KeyPress, &TForm1::Edit2KeyPress, &TForm1::Edit3KeyPress}) {
        QChar k = key;
        (m.f().*handler)(k);
        QCOMPARE(k, passes ? key : QChar(0));
    }
    // Typed into the read-only box, nothing changes either way, though a
    // box that took it would replace the text it has selected.
    m.f().Edit2->selectAll();
    const int code = key == QChar(8) ? Qt::Key_Backspace : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(key));
    QApplication::sendEvent(m.f().Edit2, &press);
    QCOMPARE(m.f().Edit2->text(), QStringLiteral("55"));
}

void TestUnit1::keyboardReachesEveryControl() {
    // The window starts in the hour box; Tab walks the controls in the order
    // they stand from there, through the time boxes' key filter, each stop
    // marked while it has the focus.
    Main m;
    TForm1& f = m.f();
    QVERIFY(activate(f));
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    const TabWalk walk = walkTabs();
    QCOMPARE(walk.stops.join(u' '),
             QStringList({"Edit1",          "UpDown1", "Edit2",     "UpDown2",
                          "Edit3",          "UpDown3", "CheckBox3", "NoteCbk",
                          "ImgBtn4",        "Recbk",   "MRand",     "MListCbx",
                          "ImgBtn3",        "mp1",     "mp2",       "mp3",
                          "ImgBtn1",        "ImgBtn2", "TimeCkBox", "MusicCkbox",
                          "DateTimePicker1"})
                 .join(u' '));
    QCOMPARE(walk.unmarked.join(u' '), QString());
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    QTest::keyClick(f.Edit1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.DateTimePicker1);
    // A space on a check box ticks it.
    f.CheckBox3->setFocus();
    QTest::keyClick(f.CheckBox3, Qt::Key_Space);
    QVERIFY(f.CheckBox3->isChecked());
}

void TestUnit1::modeBoxesExcludeEachOtherAndClearWarning() {
    Main m;
    TForm1& f = m.f();
    f.TimeCkBox->setChecked(true);
    giveWarning(m);
    f.MusicCkbox->setChecked(true);
    QVERIFY(!f.TimeCkBox->isChecked());
    QVERIFY(!f.schedule().warningShown());

    giveWarning(m);
    f.MusicCkbox->setChecked(false); // unticking the alarm changes nothing else
    QVERIFY(f.schedule().warningShown());
    f.TimeCkBox->setChecked(true);
    QVERIFY(!f.schedule().warningShown());
    f.MusicCkbox->setChecked(true);
    f.TimeCkBox->setChecked(true);
    QVERIFY(!f.MusicCkbox->isChecked());

    // A user's click runs the same handler.
    giveWarning(m);
    QTest::mouseClick(f.TimeCkBox, Qt::LeftButton);
    QVERIFY(!f.TimeCkBox->isChecked());
    QVERIFY(!f.schedule().warningShown());
}

namespace {
RemoteControl::Answer runCommand(TForm1& f, const Command& command) {
    std::optional<RemoteControl::Answer> answer;
    f.remoteControl().run(command, [&answer](const RemoteControl::Answer& a) { answer = a; });
    QCoreApplication::processEvents();
    if (!answer)
        qFatal("no answer");
    return *answer;
}
} // namespace

void TestUnit1::commandsWorkTheControls() {
    Main m;
    TForm1& f = m.f();
    giveWarning(m);
    const QDateTime target(Main::today().addDays(1), QTime(7, 5, 0));
    RemoteControl::Answer a = runCommand(f, Command{Command::Kind::ShutdownAt, target});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(f.DateTimePicker1->date(), target.date());
    QCOMPARE(f.Edit1->text(), QStringLiteral("7"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("5"));
    QCOMPARE(f.Edit3->text(), QStringLiteral("0"));
    // The box's handler ran, as for a user's tick; the warning is ticked.
    QVERIFY(f.TimeCkBox->isChecked());
    QVERIFY(f.CheckBox3->isChecked());
    QVERIFY(!f.schedule().warningShown());
    QVERIFY(m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("停止"));
    // The tip first, as the tray icon shows it.
    QCOMPARE(a.text, QStringList({QStringLiteral("定時關機程式 關機 12/13 07:05 剩 19:05"),
                                  Texts::statusRunning(), Texts::statusMode().arg("定時關機"),
                                  Texts::statusTarget().arg("2026-12-13 07:05:00"),
                                  Texts::statusLeft().arg("19:05:00")})
                         .join(u'\n'));
    // The tick reads the same target: nothing happens before it.
    m.at(QTime(23, 59, 59));
    f.Timer1Timer();
    QVERIFY(m.fake.power.requests.isEmpty());
    QCOMPARE(StayAwake::reason(f.scheduleRun()), QStringLiteral("定時關機 07:05:00"));

    // A new target for the running shutdown: warned of again, or not at all.
    giveWarning(m);
    Command later{Command::Kind::ShutdownAt, target.addSecs(3600)};
    later.warning = false;
    a = runCommand(f, later);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(m.running());
    QCOMPARE(f.Edit1->text(), QStringLiteral("8"));
    QVERIFY(!f.CheckBox3->isChecked());
    QVERIFY(!f.schedule().warningShown());

    // The alarm instead: the other box is unticked by the handlers.
    a = runCommand(f, Command{Command::Kind::AlarmAt, target.addSecs(60)});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(f.MusicCkbox->isChecked());
    QVERIFY(!f.TimeCkBox->isChecked());
    QVERIFY(m.running());

    a = runCommand(f, Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(!m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("開始"));

    // A press refused by the window is shown there and reported.
    f.MListCbx->setChecked(true);
    a = runCommand(f, Command{Command::Kind::AlarmAt, target});
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(m.fake.dialogs.notices(), QStringList{Texts::noPlaylist()});
    QVERIFY(!m.running());
    QVERIFY(m.fake.dialogs.errors().isEmpty());

    // Without options: the window comes back from the notification area.
    f.hide();
    a = runCommand(f, Command{});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(f.isVisible());
}

void TestUnit1::commandsWaitForNoBox() {
    Main m;
    TForm1& f = m.f();
    QDialog box(&f);
    box.setModal(true);
    box.show();
    RemoteControl::Answer a = runCommand(
        f, Command{Command::Kind::ShutdownAt, QDateTime(Main::today(), QTime(13, 0, 0))});
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::cliBusy());
    QVERIFY(!f.TimeCkBox->isChecked());
    QCOMPARE(f.Edit1->text(), QStringLiteral("23"));
    QVERIFY(!m.running());

    // Moving the power-off away and stopping it are carried out at once.
    box.hide();
    a = runCommand(f,
                   Command{Command::Kind::ShutdownAt, QDateTime(Main::today(), QTime(13, 0, 0))});
    QVERIFY(m.running());
    box.show();
    Command later{Command::Kind::Postpone, {}};
    later.minutes = 30;
    a = runCommand(f, later);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(f.Edit2->text(), QStringLiteral("30"));
    a = runCommand(f, Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(!m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("開始"));
    QVERIFY(box.isVisible());
}

void TestUnit1::handlersReachTheRules() {
    Main m(QTime(23, 55, 50));
    TForm1& f = m.f();
    QCOMPARE(look(f), QStringLiteral("0+ 3+ 5+"));
    // The player's buttons, its file dialog and its completion notification;
    // a failure is reported.
    QTest::mouseClick(f.mp2, Qt::LeftButton);
    QCOMPARE(m.fake.dialogs.errors(), QStringList{"沒有開啟的播放裝置."});
    m.fake.dialogs.chosenFiles = {m.existingFile(QStringLiteral("a.mp3"))};
    QTest::mouseClick(f.ImgBtn1, Qt::LeftButton);
    // The name and the look follow the open's answer.
    m.deliver();
    QCOMPARE(f.StatusBar1->panelText(StatusPanel::FileName), QStringLiteral("a.mp3"));
    QCOMPARE(look(f), QStringLiteral("0+ 2+ 4+"));
    QTest::mouseClick(f.mp1, Qt::LeftButton);
    QCOMPARE(look(f), QStringLiteral("0- 2+ 4+"));
    m.fake.media.finish();
    m.deliver();
    QCOMPARE(m.fake.media.calls.count(u"play"), 2); // repeated
    QTest::mouseClick(f.mp2, Qt::LeftButton);
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Paused);
    QTest::mouseClick(f.mp3, Qt::LeftButton);
    QCOMPARE(look(f), QStringLiteral("0+ 2- 4-"));

    // The schedule: the button, its caption, the tick through its timer.
    f.TimeCkBox->setChecked(true);
    QTest::mouseClick(f.ImgBtn2, Qt::LeftButton);
    QVERIFY(m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("停止"));
    m.at(QTime(23, 55, 54));
    Q_EMIT f.Timer1->timeout();
    m.at(QTime(23, 55, 55));
    Q_EMIT f.Timer1->timeout();
    m.deliver();
    QVERIFY(!m.running());
    QCOMPARE(f.ImgBtn2->text(), QStringLiteral("開始"));
    QCOMPARE(m.fake.power.requests.size(), 1);
    // A tick that fails is reported and goes no further.
    f.ImgBtn2->click();
    f.Edit1->setText(QStringLiteral("x"));
    Q_EMIT f.Timer1->timeout();
    QCOMPARE(m.fake.dialogs.errors().last(), QStringLiteral("「x」不是有效的整數."));
    QCOMPARE(m.fake.power.requests.size(), 1);
}

void TestUnit1::closeQuery_data() {
    QTest::addColumn<bool>("answerOk");
    QTest::newRow("OK closes") << true;
    QTest::newRow("Cancel keeps running") << false;
}

void TestUnit1::closeQuery() {
    QFETCH(bool, answerOk);
    Main m;
    TForm1& f = m.f();
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2Click();
    f.show();
    m.fake.dialogs.answers = {answerOk};
    QCOMPARE(f.close(), answerOk);
    QCOMPARE(f.isVisible(), !answerOk);
    QCOMPARE(m.fake.dialogs.shown.size(), 1);
    QCOMPARE(m.fake.dialogs.shown[0].kind, FakeDialogs::Kind::SystemBox);
    QCOMPARE(m.fake.dialogs.shown[0].text, QStringLiteral("是否確定離開?"));
    QCOMPARE(m.fake.dialogs.shown[0].title, QStringLiteral("關閉程式"));
    if (!answerOk)
        QVERIFY(m.running());

    // The same query answers the desktop's log-off question.
    bool canClose = true;
    m.fake.dialogs.answers = {answerOk};
    f.FormCloseQuery(canClose);
    QCOMPARE(canClose, answerOk);
}

void TestUnit1::shutDownDialogAsksCloseQuery() {
    Main m;
    TForm1& f = m.f();
    f.ShutDownDialog1->Execute();
    QCOMPARE(m.fake.shutdownPrompt.shows, 1);
    QCOMPARE(m.fake.shutdownPrompt.lastDefault, 0);
    QVERIFY(m.fake.power.requests.isEmpty());
    m.fake.dialogs.answers = {false};
    QVERIFY(!m.fake.shutdownPrompt.lastMayEndSession());
    QCOMPARE(m.fake.dialogs.shown.last().text, QStringLiteral("是否確定離開?"));
    QCOMPARE(m.pending.saves, 0);
    // Let go, the session ends with the program: what is unsaved is saved
    // first.
    m.fake.dialogs.answers = {true};
    QVERIFY(m.fake.shutdownPrompt.lastMayEndSession());
    QCOMPARE(m.pending.saves, 1);

    // What cannot be saved is said, and the session ends only if the user
    // says so; the default keeps it.
    m.pending.onSave = [] { throw AppError(QStringLiteral("disk full")); };
    for (const bool anyway : {false, true}) {
        m.fake.dialogs.clear();
        m.fake.dialogs.answers = {true, anyway};
        QCOMPARE(m.fake.shutdownPrompt.lastMayEndSession(), anyway);
        QCOMPARE(m.fake.dialogs.shown.size(), 2);
        const FakeDialogs::Shown& asked = m.fake.dialogs.shown[1];
        QCOMPARE(asked.kind, FakeDialogs::Kind::Confirm);
        QCOMPARE(asked.text, Texts::unsavedNotSaved().arg(QStringLiteral("disk full")));
        QCOMPARE(asked.title, Texts::powerOffAnyway() + u'|' + Texts::countdownCancel());
    }
}

void TestUnit1::warningPopupFromTheWindow() {
    Main m(QTime(23, 50, 0));
    TForm1& f = m.f();
    QCOMPARE(f.size(), QSize(227, 244));
    QTest::mouseClick(f.TimeCkBox, Qt::LeftButton);
    QTest::mouseClick(f.CheckBox3, Qt::LeftButton);
    QTest::mouseClick(f.ImgBtn2, Qt::LeftButton);
    m.at(QTime(23, 50, 55, 4));
    Q_EMIT f.Timer1->timeout();
    QCOMPARE(m.fake.beep.beeps, 3);
    QVERIFY(f.schedule().warningShown());
    // The gaps come from the window's client size.
    QCOMPARE(QPoint(f.SlidePopUp1->PopupStartX, f.SlidePopUp1->PopupStartY), QPoint(39, 61));
    QCOMPARE(f.SlidePopUp1->popups().size(), 1);
    SlidingPopup& popup = *f.SlidePopUp1->popups().constFirst();
    auto* window = dynamic_cast<TfrmSlidePopUp*>(&popup.view());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->lblTitle->text(), Texts::warningTitle());
    QCOMPARE(window->lblText->text(), Texts::fiveMinutesLeft());
    while (popup.state() == SlidingPopup::State::SlidingIn)
        popup.tmrScrollTimer();
    QCOMPARE(window->geometry(), QRect(800 - 148 - 39, 570 - 61 - 121, 148, 121));
    QCOMPARE(popup.tmrExit.interval(), 5000);
    QVERIFY(m.running());
}

namespace {
QByteArray resource(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no resource %s", qPrintable(name));
    return f.readAll();
}
} // namespace

void TestUnit1::trayIconAtStart() {
    Main m;
    TForm1& f = m.f();
    TAnimTrayIcon& tray = *f.AnimTrayIcon1;
    // Added once, with its tip and the program's icon, when the window is made.
    QCOMPARE(m.fake.tray.calls(), QStringList({"remove", "add"}));
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式"));
    QCOMPARE(m.fake.tray.current.icon, resource(QStringLiteral(":/tray/app.ico")));
    QVERIFY(tray.IconAdded() && tray.Active() && tray.Enabled);
    QVERIFY(!tray.Animated());
    QVERIFY(!f.N8->isChecked());
    QCOMPARE(int(tray.Interval()), 1500);
    QCOMPARE(tray.Icons().count(), 4);
    QCOMPARE(tray.Icons().writeData(), resource(QStringLiteral(":/tray/frames.iconlist")));
    QVERIFY(tray.PopupMenu());
    QVERIFY(!f.PopupMenu1->defaultAction());
}

void TestUnit1::trayShowsAndHides() {
    using M = TrayHost::Message;
    Main m(QTime(23, 55, 50));
    TForm1& f = m.f();
    f.show();
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2Click();

    f.N1->trigger();
    QVERIFY(!f.isVisible());
    QVERIFY(!f.isMinimized());
    // Hidden, both timers go on and the schedule still fires.
    QVERIFY(f.Timer2->isEnabled());
    m.at(QTime(23, 55, 55));
    Q_EMIT f.Timer1->timeout();
    m.deliver();
    QCOMPARE(m.fake.power.requests.size(), 1);

    // A double click on the icon brings the window back; so does "顯示".
    m.fake.tray.send({M::LButtonDown, M::LButtonUp, M::LButtonDblClk, M::LButtonUp});
    QVERIFY(f.isVisible());
    f.N1->trigger();
    f.N2->trigger();
    QVERIFY(f.isVisible());
    // Showing a minimised window restores it.
    f.showMinimized();
    f.N2Click();
    QVERIFY(f.isVisible() && !f.isMinimized());
    f.showMinimized();
    f.AnimTrayIcon1DblClick();
    QVERIFY(!f.isMinimized());
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestUnit1::hideWithoutNotificationAreaMinimises() {
    // No notification area when the program starts: the add failed.
    Main m;
    m.windows.reset();
    m.fake.tray.areaPresent = false;
    m.start(AppWindows::Others::Later);
    TForm1& f = m.f();
    QVERIFY(!f.AnimTrayIcon1->IconAdded());
    f.show();
    f.N1->trigger();
    QVERIFY(f.isVisible());
    QVERIFY(f.isMinimized());
    f.N2->trigger();
    QVERIFY(!f.isMinimized());

    // The panel went away after the icon was added.
    m.fake.tray.areaPresent = true;
    f.N8Click(); // a change adds the icon again
    QVERIFY(f.AnimTrayIcon1->IconAdded());
    m.fake.tray.areaPresent = false;
    f.N1Click();
    QVERIFY(f.isVisible() && f.isMinimized());
}

void TestUnit1::trayRightClickPopsUpTheMenu() {
    using M = TrayHost::Message;
    Main m;
    TForm1& f = m.f();
    m.fake.tray.cursor = QPoint(40, 50);
    QWidget* popped = nullptr;
    QTimer::singleShot(0, &f, [&] {
        popped = QApplication::activePopupWidget();
        // The user picks "動畫".
        f.N8->trigger();
        f.PopupMenu1->close();
    });
    m.fake.tray.send({M::RButtonDown, M::RButtonUp});
    QCOMPARE(popped, f.PopupMenu1);
    QVERIFY(f.AnimTrayIcon1->Animated());
    QVERIFY(f.N8->isChecked());
}

void TestUnit1::animationToggle() {
    Main m;
    TForm1& f = m.f();
    const QByteArray stored = resource(QStringLiteral(":/tray/frames.iconlist"));
    TIconList frames;
    QVERIFY(frames.readData(stored));
    f.N8->trigger();
    QVERIFY(f.AnimTrayIcon1->Animated());
    QVERIFY(f.N8->isChecked());
    QCOMPARE(m.fake.tray.current.icon, frames.icon(0)->data());
    f.AnimTrayIcon1->NextFrame();
    QCOMPARE(m.fake.tray.current.icon, frames.icon(1)->data());
    f.N8->trigger();
    QVERIFY(!f.AnimTrayIcon1->Animated());
    QVERIFY(!f.N8->isChecked());
    QCOMPARE(m.fake.tray.current.icon, resource(QStringLiteral(":/tray/app.ico")));
    // The handler itself switches both.
    f.N8Click();
    QVERIFY(f.AnimTrayIcon1->Animated() && f.N8->isChecked());
}

void TestUnit1::animationCheckMark() {
    Main m;
    TForm1& f = m.f();
    const QImage plain = f.ImageList2.icon(MenuPicture::MonitorTree).pixmap(24, 24).toImage();
    auto picture = [&f] { return f.N8->icon().pixmap(24, 24).toImage(); };
    QCOMPARE(picture(), plain);
    // Ticked, the picture carries a check mark: green in its lower right
    // corner, where the plain picture has none.
    f.N8->trigger();
    QVERIFY(f.N8->isChecked());
    const QColor mark = picture().pixelColor(19, 19);
    QVERIFY2(mark.green() > 2 * mark.red() && mark.green() > 2 * mark.blue(),
             qPrintable(mark.name()));
    QVERIFY(picture().pixelColor(3, 3) == plain.pixelColor(3, 3));
    f.N8->trigger();
    QCOMPARE(picture(), plain);
}

void TestUnit1::shutDownNowPicture() {
    // The power symbol stands upright, the same on its left and right.
    Main m;
    const QImage picture =
        m.f().N5->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage mirror = picture.mirrored(true, false);
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = mirror.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) +
                    qAbs(a.alpha() - b.alpha()) >
                96)
                ++differing;
        }
    QVERIFY2(differing < 24, qPrintable(QString::number(differing)));
}

void TestUnit1::shutDownNowOpensOnlyTheDialog() {
    Main m;
    TForm1& f = m.f();
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2Click();
    f.N5->trigger();
    QCOMPARE(m.fake.shutdownPrompt.shows, 1);
    QCOMPARE(m.fake.shutdownPrompt.lastDefault, 0);
    QVERIFY(m.fake.power.requests.isEmpty());
    QVERIFY(m.running());
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestUnit1::exitEndsAtOnce() {
    Main m;
    TForm1& f = m.f();
    f.show();
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2Click();
    m.fake.dialogs.chosenFiles = {m.existingFile(QStringLiteral("a.mp3"))};
    f.ImgBtn1Click();
    f.mp1Click();
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Playing);
    m.fake.dialogs.clear();

    QTimer::singleShot(0, f.N4, &QAction::trigger);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    // No question, no report.
    QVERIFY(m.fake.dialogs.shown.isEmpty());
    // The windows go; the music stops and the player lets its file go.
    m.windows.reset();
    QCOMPARE(m.fake.media.calls.last(), QStringLiteral("close"));
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Stopped);
    QVERIFY(m.fake.dialogs.shown.isEmpty());
    QVERIFY(!m.fake.tray.shown);
}

namespace {
// Shutdown mode with the warning box ticked, started at 23:54:50 unless it
// runs already; ticks one a second from the clock's second to `last`.
void runToTheLastMinute(Main& m, QTime last) {
    TForm1& f = m.f();
    if (!m.running()) {
        f.TimeCkBox->setChecked(true);
        f.CheckBox3->setChecked(true);
        f.ImgBtn2->click();
    }
    const QTime now = m.fake.clock.now().time();
    for (QTime t = QTime(now.hour(), now.minute(), now.second()).addSecs(1); t <= last;
         t = t.addSecs(1)) {
        m.at(t.addMSecs(3));
        Q_EMIT f.Timer1->timeout();
        m.deliver();
    }
}
} // namespace

void TestUnit1::countdownWindow() {
    Main m(QTime(23, 54, 50));
    TForm1& f = m.f();
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    runToTheLastMinute(m, QTime(23, 54, 54));
    TCountdownForm& c = m.windows->countdownForm();
    QVERIFY(!c.isVisible());

    runToTheLastMinute(m, QTime(23, 54, 55));
    QVERIFY(c.isVisible());
    QCOMPARE(c.windowTitle(), QStringLiteral("即將關機"));
    QCOMPARE(c.CountLabel->text(), QStringLiteral("將於 60 秒後關機"));
    QCOMPARE(c.AtLabel->text(), QStringLiteral("2026/12/12 23:55:55"));
    QVERIFY(c.ReasonLabel->text().isEmpty());
    QCOMPARE(c.CancelBtn->text(), QStringLiteral("取消關機"));
    QCOMPARE(c.PostponeBtn->text(), QStringLiteral("延後 10 分鐘"));
    QCOMPARE(c.PowerNowBtn->text(), QStringLiteral("立即關機"));
    // On top, nothing to close it by, shown without taking the focus: what
    // the user types still goes where it went.
    QVERIFY(c.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(c.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(c.SkinForm1->buttons(), SkinForm::Buttons());
    QCOMPARE(c.SkinForm1->caption(), QStringLiteral("即將關機"));
    QVERIFY(c.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(QApplication::activeWindow(), &elsewhere);
    QTest::keyClicks(&elsewhere, QStringLiteral("ok "));
    QTest::keyClick(&elsewhere, Qt::Key_Return);
    QCOMPARE(elsewhere.text(), QStringLiteral("ok "));
    QVERIFY(m.running());
    // Even a key that reaches it does nothing before the user has chosen it.
    QTest::keyClick(c.PostponeBtn, Qt::Key_Escape);
    QTest::keyClick(c.PowerNowBtn, Qt::Key_Return);
    QVERIFY(c.isVisible());
    QCOMPARE(f.DateTimePicker1->date(), Main::today());
    QVERIFY(m.fake.power.requests.isEmpty());

    runToTheLastMinute(m, QTime(23, 55, 0));
    QCOMPARE(c.CountLabel->text(), QStringLiteral("將於 55 秒後關機"));
    // Clicked into, the keyboard reaches every button, the one that changes
    // least first.
    c.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QTest::mouseClick(c.CountLabel, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), c.PostponeBtn);
    QTest::keyClick(c.PostponeBtn, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.PowerNowBtn);
    QTest::keyClick(c.PowerNowBtn, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.CancelBtn);
    // Escape postpones.
    QTest::keyClick(c.CancelBtn, Qt::Key_Escape);
    QVERIFY(!c.isVisible());
    QVERIFY(m.running());
    QCOMPARE(f.DateTimePicker1->date(), Main::today().addDays(1));
    QCOMPARE(f.Edit1->text() + f.Edit2->text() + f.Edit3->text(), QStringLiteral("0555"));
    QVERIFY(m.fake.power.requests.isEmpty());
}

void TestUnit1::countdownButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("取消關機") << "CancelBtn";
    QTest::newRow("延後 10 分鐘") << "PostponeBtn";
    QTest::newRow("立即關機") << "PowerNowBtn";
}

void TestUnit1::countdownButtons() {
    QFETCH(QString, button);
    Main m(QTime(23, 54, 50));
    TForm1& f = m.f();
    runToTheLastMinute(m, QTime(23, 55, 30));
    TCountdownForm& c = m.windows->countdownForm();
    QVERIFY(c.isVisible());
    QTest::mouseClick(c.findChild<QPushButton*>(button), Qt::LeftButton);
    m.deliver();
    QVERIFY(!c.isVisible());
    QCOMPARE(m.running(), button == u"PostponeBtn");
    QCOMPARE(f.ImgBtn2->text(), m.running() ? QStringLiteral("停止") : QStringLiteral("開始"));
    QCOMPARE(m.fake.power.requests.size(), button == u"PowerNowBtn" ? 1 : 0);
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestUnit1::trayWhileAShutdownRuns() {
    Main m;
    TForm1& f = m.f();
    auto shown = [&] {
        QStringList names;
        for (QAction* action : f.PopupMenu1->actions())
            if (action->isVisible())
                names << action->objectName();
        return names;
    };
    const QStringList five = {"N2", "N1", "N8", "N3", "N5", "N6", "N4"};
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2->click();
    QCOMPARE(shown(), QStringList({"N2", "N1", "N8", "N3", "N5", "N6", "PostponeMenuItem",
                                   "CancelMenuItem", "N7", "N4"}));
    QCOMPARE(f.PostponeMenuItem->text(), QStringLiteral("延後 10 分鐘"));
    QCOMPARE(f.CancelMenuItem->text(), QStringLiteral("取消關機"));
    // The tip tells the time left.
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式 關機 12/12 23:55 剩 11:56"));

    f.PostponeMenuItem->trigger();
    QCOMPARE(f.Edit1->text() + f.Edit2->text() + f.Edit3->text(), QStringLiteral("0555"));
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式 關機 12/13 00:05 剩 12:06"));
    QVERIFY(m.running());
    f.CancelMenuItem->trigger();
    QVERIFY(!m.running());
    QCOMPARE(shown(), five);
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式"));

    // An alarm adds nothing to the menu.
    f.MusicCkbox->setChecked(true);
    f.ImgBtn2->click();
    QVERIFY(m.running());
    QCOMPARE(shown(), five);
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式 鬧鐘 12/13 00:05 剩 12:06"));
    QVERIFY(m.fake.dialogs.shown.isEmpty());
}

void TestUnit1::trayStopsTheMusic() {
    Main m;
    TForm1& f = m.f();
    m.fake.dialogs.chosenFiles = {m.existingFile(QStringLiteral("wake.mp3"))};
    f.ImgBtn1Click();
    f.mp1Click();
    Q_EMIT f.Timer2->timeout();
    QVERIFY(f.StopMusicMenuItem->isVisible());
    QVERIFY(f.N7->isVisible());
    QVERIFY(!f.CancelMenuItem->isVisible());
    QCOMPARE(f.StopMusicMenuItem->text(), QStringLiteral("停止音樂"));
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式 播放 wake.mp3"));
    f.StopMusicMenuItem->trigger();
    QCOMPARE(m.fake.media.current.mode, MediaDevice::Mode::Stopped);
    Q_EMIT f.Timer2->timeout();
    QVERIFY(!f.StopMusicMenuItem->isVisible());
    QVERIFY(!f.N7->isVisible());
    QCOMPARE(m.fake.tray.current.tip, QStringLiteral("定時關機程式"));
}

void TestUnit1::sessionEndAfterTheProgramsOwnChoice() {
    Main m;
    TForm1& f = m.f();
    auto asks = [&] {
        const qsizetype before = m.fake.dialogs.shown.size();
        m.fake.dialogs.answers = {true};
        bool canClose = true;
        f.SessionEndQuery(canClose);
        return m.fake.dialogs.shown.size() > before;
    };
    QVERIFY(asks());
    // 關機 chosen in the program's own dialog, after its close query: the
    // session's end is not asked about again.
    f.N5->trigger();
    m.fake.dialogs.answers = {true};
    QVERIFY(m.fake.shutdownPrompt.lastMayEndSession());
    QVERIFY(!asks());
    // The system refused it: a later end asks again.
    m.fake.shutdownPrompt.lastRefused();
    QVERIFY(asks());
    // Cancelled in the close query: asked again too.
    m.fake.dialogs.answers = {false};
    QVERIFY(!m.fake.shutdownPrompt.lastMayEndSession());
    QVERIFY(asks());

    // The schedule's own power-off: not asked, unless it failed.
    f.UpDown1->setPosition(12);
    f.UpDown2->setPosition(0);
    f.UpDown3->setPosition(1);
    f.TimeCkBox->setChecked(true);
    f.ImgBtn2->click();
    m.deliver();
    m.fake.power.holdAnswers = true;
    m.fake.power.result = {false, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied: no"),
                           QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")};
    m.at(QTime(12, 0, 1));
    Q_EMIT f.Timer1->timeout();
    m.deliver();
    QCOMPARE(m.fake.power.requests.size(), 1);
    QVERIFY(!asks());
    m.fake.power.answerRequests();
    m.fake.power.answerCanPowerOff();
    m.deliver();
    QVERIFY(m.fake.dialogs.notices().last().startsWith(QStringLiteral("無法關機")));
    QVERIFY(asks());
}

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
