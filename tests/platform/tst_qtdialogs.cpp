// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keyboard.h"
#include "core/Texts.h"
#include "platform/Power.h"
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Runs `act` on the modal window of type T once it is open (the call under
// test opens it and waits), looking for it every few milliseconds, for five
// seconds at most.
template <typename T> void whenOpen(std::function<void(T*)> act, int tries = 500) {
    // The call under test blocks in the modal window's own event loop, so the check is queued
    // before that call and runs from inside that loop; if the window never opens, act never runs.
    QTimer::singleShot(10, [act, tries] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(window);
        else if (tries > 0)
            whenOpen<T>(act, tries - 1);
    });
}

// Types a full path into the file dialog's name box and opens it, as a user
// does.
void typeAndOpen(QFileDialog* dialog, const QString& path) {
    // The name box is found by its object name inside Qt's widget-based file dialog.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // accept is virtual, so the file dialog's own handling of the typed name runs, as pressing its
    // open button would.
    static_cast<QDialog*>(dialog)->accept();
}

// Presses the button with this caption in the modal dialog once it is open,
// or closes the dialog by its close box when the caption is empty; notes the
// caption of the button that had the default.
void pressWhenOpen(const QString& caption, QString* preselected = nullptr) {
    // preselected must outlive the dialog; callers pass a local that lives until the blocking call
    // returns.
    whenOpen<QDialog>([caption, preselected](QDialog* dialog) {
        // The default is read before any button is pressed, while the dialog still shows its
        // starting state.
        if (preselected) {
            for (auto* b : dialog->findChildren<QPushButton*>())
                if (b->isDefault())
                    *preselected = b->text();
        }
        // findChild matches object names, so a button is found only when its object name equals
        // its caption; if none matches, the dialog is closed, just as with an empty caption.
        auto* b = caption.isEmpty() ? nullptr : dialog->findChild<QPushButton*>(caption);
        if (b)
            b->click();
        else
            dialog->close();
    });
}
} // namespace

// Each test queues its reaction to a dialog first, then makes the QtDialogs call that opens the
// dialog and waits for an answer.
class TestQtDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shutdownChoice_data();
    void shutdownChoice();
    void shutdownChoicePreselects_data();
    void shutdownChoicePreselects();
    void boxes_data();
    void boxes();
    void boxWhoseWindowGoesAway();
    void boxesShowTheirTitleWhole_data();
    void boxesShowTheirTitleWhole();
    void keyboard_data();
    void keyboard();
    void fileDialogFolderAndFilter();
    void openFile_data();
    void openFile();
};

// button is the caption to press; action is the expected PowerAction as an int.
void TestQtDialogs::shutdownChoice_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action"); // -1: cancelled
    QTest::newRow("power off") << Texts::shutDownPowerOff()
                               << static_cast<int>(PowerAction::PowerOff);
    QTest::newRow("reboot") << Texts::shutDownReboot() << static_cast<int>(PowerAction::Reboot);
    QTest::newRow("log out") << Texts::shutDownLogOut() << static_cast<int>(PowerAction::LogOut);
    QTest::newRow("cancel") << Texts::shutDownCancel() << -1;
    // Closing by the close box gives no choice, the same as cancelling.
    QTest::newRow("closed") << QString() << -1;
}

void TestQtDialogs::shutdownChoice() {
    QFETCH(QString, button);
    QFETCH(int, action);
    QtDialogs dialogs;
    pressWhenOpen(button);
    // 0 is the choice preselected when the dialog opens.
    const std::optional<PowerAction> choice = dialogs.shutdownChoice(0);
    QCOMPARE(choice.has_value(), action >= 0);
    if (choice)
        QCOMPARE(static_cast<int>(*choice), action);
}

// Indexes 0 to 2 preselect power off, reboot and log out in that order; 7 is out of range and
// falls back to power off.
void TestQtDialogs::shutdownChoicePreselects_data() {
    QTest::addColumn<int>("defaultChoice");
    QTest::addColumn<QString>("preselected");
    QTest::newRow("0") << 0 << Texts::shutDownPowerOff();
    QTest::newRow("1") << 1 << Texts::shutDownReboot();
    QTest::newRow("2") << 2 << Texts::shutDownLogOut();
    QTest::newRow("out of range") << 7 << Texts::shutDownPowerOff();
}

void TestQtDialogs::shutdownChoicePreselects() {
    QFETCH(int, defaultChoice);
    QFETCH(QString, preselected);
    QtDialogs dialogs;
    QString seen;
    // Cancel is pressed so that the call returns once the default button has been noted.
    pressWhenOpen(Texts::shutDownCancel(), &seen);
    dialogs.shutdownChoice(defaultChoice);
    QCOMPARE(seen, preselected);
}

// kind picks the QtDialogs call to make; title, buttons and icon are what the box must show.
void TestQtDialogs::boxes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::newRow("notice") << "notice" << Texts::appTitle() << QStringList{"確定"}
                            << int(QMessageBox::NoIcon);
    QTest::newRow("question") << "question"
                              << "資訊" << QStringList{"是", "否"} << int(QMessageBox::Information);
    // A system box shows the title its caller passes in.
    QTest::newRow("system box") << "system"
                                << "關閉程式" << QStringList{"確定", "取消"}
                                << int(QMessageBox::NoIcon);
    QTest::newRow("error report") << "error" << Texts::appTitle() << QStringList{"確定"}
                                  << int(QMessageBox::Critical);
}

void TestQtDialogs::boxes() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    QtDialogs dialogs;
    QStringList seen;
    QString seenTitle;
    int seenIcon = -1;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        seenTitle = box->windowTitle();
        seenIcon = int(box->icon());
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        // The checks below need the first listed button to answer yes for question and systemBox.
        box->buttons().first()->click();
    });
    if (kind == u"notice")
        dialogs.notice(QStringLiteral("t"));
    else if (kind == u"question")
        QVERIFY(dialogs.question(QStringLiteral("t")));
    else if (kind == u"system")
        QVERIFY(dialogs.systemBox(QStringLiteral("t"), title));
    else
        dialogs.errorReport(QStringLiteral("t"));
    // Both lists are sorted, so only the set of captions is compared, not their order.
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
}

void TestQtDialogs::boxWhoseWindowGoesAway() {
    // A box sits over the active window; that window may go away while the
    // box is open (and take the box with it). The call returns, answering no.
    QtDialogs dialogs;
    // The first round needs question to answer no; the second needs notice to return at all.
    for (int i = 0; i < 2; ++i) {
        // The window has no parent; the callback deletes it while the box is open.
        auto* window = new QWidget;
        window->show();
        window->activateWindow();
        // The window must be active first, so the box opens over it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        whenOpen<QMessageBox>([window](QMessageBox*) { delete window; });
        if (i == 0)
            QVERIFY(!dialogs.question(QStringLiteral("t")));
        else
            dialogs.notice(QStringLiteral("t"));
    }
}

void TestQtDialogs::boxesShowTheirTitleWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("notice") << "notice" << Texts::appTitle();
    QTest::newRow("question") << "question"
                              << "資訊";
    QTest::newRow("system box") << "system" << Texts::closeProgramTitle();
    QTest::newRow("error report") << "error" << Texts::appTitle();
}

void TestQtDialogs::boxesShowTheirTitleWhole() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    // A window manager's title bar: the title in a bold face of 15 pixels or
    // more, beside the window's icon and up to five buttons of 24 pixels.
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPixelSize(15);
    // 6 × 24 px covers the icon and five buttons; a title 100 px wide therefore needs a box at
    // least 244 px wide.
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + 6 * 24;
    int width = 0;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        box->buttons().first()->click();
    });
    QtDialogs dialogs;
    // A short text, which alone would make a narrow box.
    if (kind == u"notice")
        dialogs.notice(QStringLiteral("好"));
    else if (kind == u"question")
        dialogs.question(QStringLiteral("好"));
    else if (kind == u"system")
        dialogs.systemBox(QStringLiteral("好"), title);
    else
        dialogs.errorReport(QStringLiteral("好"));
    // On failure the message shows both widths.
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

// stops lists the buttons in tab order, starting from the one preselected.
void TestQtDialogs::keyboard_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("notice") << "notice" << QStringList{"確定"};
    QTest::newRow("question") << "question" << QStringList{"是", "否"};
    QTest::newRow("system box") << "system" << QStringList{"確定", "取消"};
    QTest::newRow("error report") << "error" << QStringList{"確定"};
    QTest::newRow("shut-down dialog")
        << "shutdown"
        << QStringList{Texts::shutDownPowerOff(), Texts::shutDownReboot(), Texts::shutDownLogOut(),
                       Texts::shutDownCancel()};
}

void TestQtDialogs::keyboard() {
    // Tab walks the buttons in the order they stand, each marked while it
    // has the focus; Escape closes the box with its "no".
    QFETCH(QString, kind);
    QFETCH(QStringList, stops);
    // walkTabs is given a limit of 10 and a naming function: a button goes by its text, any other
    // widget by its object name, so a stray focus stop shows up by name.
    TabWalk walk;
    whenOpen<QDialog>([&](QDialog* box) {
        // If the box never becomes active, the walk stays empty and the size check below fails.
        if (!QTest::qWaitForWindowActive(box))
            return;
        walk = walkTabs(10, [](QWidget* w) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            return button ? button->text() : w->objectName();
        });
        // Escape is sent to whichever widget has the focus at the end of the walk.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QtDialogs dialogs;
    bool answer = false;
    if (kind == u"notice")
        dialogs.notice(QStringLiteral("t"));
    else if (kind == u"question")
        answer = dialogs.question(QStringLiteral("t"));
    else if (kind == u"system")
        answer = dialogs.systemBox(QStringLiteral("t"), QStringLiteral("x"));
    else if (kind == u"error")
        dialogs.errorReport(QStringLiteral("t"));
    else
        answer = dialogs.shutdownChoice(0).has_value();
    // Escape never yields a yes or a choice, in any kind of box.
    QVERIFY(!answer);
    // The walk starts at the preselected button, wherever that stands.
    QStringList seen = walk.stops;
    QCOMPARE(seen.size(), stops.size());
    // This check guarantees that the rotation below ends.
    QVERIFY(seen.contains(stops.first()));
    // The walk is rotated until it starts where the expected list does; for example, {"否", "是"}
    // becomes {"是", "否"}.
    while (seen.first() != stops.first())
        seen.append(seen.takeFirst());
    QCOMPARE(seen, stops);
    // unmarked is joined into one string, so a failure prints the names of the stops that were not
    // marked.
    QCOMPARE(walk.unmarked.join(u' '), QString());
}

void TestQtDialogs::fileDialogFolderAndFilter() {
    // The user's music folder first, then where the last file was chosen.
    QTemporaryDir home;
    // HOME is restored by the guard even when a failing check returns early.
    const QByteArray realHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", realHome); });
    qputenv("HOME", home.path().toLocal8Bit());
    // With XDG_CONFIG_HOME unset, the lookup depends only on the temporary HOME.
    qunsetenv("XDG_CONFIG_HOME");
    // Music is the folder where the first dialog must open; songs holds the file that is chosen.
    QDir(home.path()).mkpath(QStringLiteral("Music"));
    QDir(home.path()).mkpath(QStringLiteral("songs"));
    const QString song = home.filePath(QStringLiteral("songs/a.mp3"));
    // An empty file is enough, because only its name has to exist.
    QFile(song).open(QIODevice::WriteOnly);

    QtDialogs dialogs;
    QStringList folders;
    QString filterShown;
    auto choose = [&](const QString& path) {
        // path is copied, because choose's argument is gone before the timer fires; the rest are
        // locals that outlive both calls.
        whenOpen<QFileDialog>([&, path](QFileDialog* dialog) {
            folders << dialog->directory().absolutePath();
            // If the type box isn't found, filterShown stays empty and the last check fails.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                filterShown = types->currentText();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            typeAndOpen(dialog, path);
        });
    };
    // The part before '|' is the caption and the part after it lists the patterns, separated by
    // ';'.
    const QString filter = QStringLiteral(".mp3,*.wma|*.mp3;*.wma");
    choose(song);
    QCOMPARE(dialogs.openFile(filter, OpenFileNames::Existing), song);
    choose(QString());
    // Cancelling returns an empty string, yet this second dialog has already opened in songs, the
    // folder of the earlier choice.
    QCOMPARE(dialogs.openFile(filter, OpenFileNames::Existing), QString());
    QCOMPARE(folders, QStringList({home.filePath(QStringLiteral("Music")),
                                   home.filePath(QStringLiteral("songs"))}));
    // The type box shows only the caption, without the patterns in parentheses that nameFilters
    // holds.
    QCOMPARE(filterShown, QStringLiteral(".mp3,*.wma"));
}

void TestQtDialogs::openFile_data() {
    QTest::addColumn<bool>("anyName");
    QTest::addColumn<QString>("typed"); // in the test's folder; empty: cancelled
    QTest::addColumn<bool>("taken");
    QTest::newRow("an existing file") << false << "a.mp3" << true;
    QTest::newRow("a name of no file, where one may be typed") << true << "new.wma" << true;
    // A cancelled dialog returns nothing, even where any name would be taken.
    QTest::newRow("cancelled") << true << "" << false;
}

void TestQtDialogs::openFile() {
    QFETCH(bool, anyName);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    // a.mp3 exists so the row that needs an existing file has one.
    QFile existing(dir.filePath(QStringLiteral("a.mp3")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    const QString path = typed.isEmpty() ? QString() : dir.filePath(typed);
    QStringList filters;
    // The mode starts as Directory, which no row expects, so the check fails if the callback never
    // ran.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        typeAndOpen(dialog, path);
    });
    QtDialogs dialogs;
    const QString chosen = dialogs.openFile(QStringLiteral("*.mp3,*.wma|*.mp3;*.wma"),
                                            anyName ? OpenFileNames::Any : OpenFileNames::Existing);
    QCOMPARE(chosen, taken ? path : QString());
    // The patterns are turned from "*.mp3;*.wma" into "(*.mp3 *.wma)" behind the caption.
    QCOMPARE(filters, QStringList{"*.mp3,*.wma (*.mp3 *.wma)"});
    // Any opens the dialog in AnyFile mode and Existing in ExistingFile mode.
    QCOMPARE(mode, anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
}

// Unlike the logic tests, this one needs a full QApplication, because it shows widgets.
QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
