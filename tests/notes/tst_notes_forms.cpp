// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "Keyboard.h"
#include "ProgramRig.h"
#include "app/ushldlg.h"
#include "core/AppError.h"
#include "core/DateText.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "music/ui/MListUnit.h"
#include "notes/ui/NoteGrid.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"
#include "platform/SecondTimer.h"
#include "widgets/ImgBtn.h"
#include "widgets/SkinForm.h"
#include "widgets/StatusBar.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
// Drives the note windows of the program through a test rig. Each test writes a notebook file,
// starts the program with its clock at noon on kToday, then works the windows: it clicks buttons,
// queues acts for the modal windows that open, ticks the timers by hand, and checks the store, the
// reminder lists, the dialogs shown and the bytes on disk. Program wraps the rig with helpers that
// fill the file and the entry dialog. The queued acts run one per modal window in turn, so a
// notebook and the entry dialog over it are driven by consecutive acts. Shared constants give the
// column names and a three-note notebook that most tests reuse.
const QDate kToday(2026, 12, 12);
// Column names as text; the store's setters and getters look columns up by them.
const QString kDue = Names::noteDueColumn.toString();
const QString kTitle = Names::noteTitleColumn.toString();
const QString kContent = Names::noteContentColumn.toString();

// One note as written to the file: its due moment, its title and its content.
struct Note {
    QDateTime due;
    QString title;
    QString content;
};

// A moment on kToday, the day the rig's clock stands at; today(12, 0, 0) is the rig's starting
// instant.
QDateTime today(int h, int m, int s) {
    return QDateTime(kToday, QTime(h, m, s));
}

// The whole file as bytes, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; Truncate drops any longer old
// content, so no old tail survives.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Text reaching a box the ways a user gives it: typed through an input
// method, typed as a key press, pasted, or set by the program.
void give(QLineEdit* box, const QString& how, const QString& text) {
    // An input-method commit inserts text the way a composing keyboard does, through the box's own
    // insertion path.
    if (how == u"type") {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    } else if (how == u"key") {
        // Key_unknown carrying text makes a key press that holds only the characters, so the
        // length rule for typed keys sees the whole string at once.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    } else if (how == u"paste") {
        // A paste goes through the system clipboard, so the box's own paste handling decides how
        // much of it to take.
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    } else {
        // Any other word, such as "set", replaces the text through the program's own call.
        box->setText(text);
    }
}

// Every window of the program, the clock at noon on kToday; the tests tick
// by hand.
struct Program : ProgramRig {
    // The timers are left to the tests, which call the handlers or emit timeout themselves, so
    // each check sees a known clock.
    Program() { ticksByHand = true; }

    // Writes the notes straight to note.dat through a fresh store, without the windows, so a test
    // can shape the file before start. Each note is appended, filled and posted in list order,
    // then the store is saved to path().
    void writeNotes(const QList<Note>& notes) {
        NoteStore store;
        store.openEmpty(NoteStore::noteColumns());
        for (const Note& n : notes) {
            store.append();
            store.setDateTime(kDue, DateTimeValue::fromQDateTime(n.due));
            store.setText(kTitle, n.title);
            store.setText(kContent, n.content);
            store.post();
        }
        store.save(path());
    }
    // The notebook file in the rig's fake directory; tests read and write it directly to see what
    // a save did.
    QString path() const { return fake.file(QStringLiteral("note.dat")); }

    TNoteForm& nb() { return windows->noteForm(); }
    TPageForm& page() { return windows->pageForm(); }
    TNoteShForm& sh() { return windows->noteShForm(); }
    // The store behind the notebook window, which the grid, the edit handlers and the save all
    // use.
    NoteStore& store() { return nb().NoteTable1; }
    // The separator the date texts are drawn with; a schedule tick may change it.
    DateSeparator& dates() { return notebook().dateSeparator(); }

    // The title column of every record, in store order; most tests compare the notebook's contents
    // through it.
    QStringList titles() {
        QStringList out;
        const int col = store().columnIndex(kTitle);
        for (int r = 0; r < store().recordCount(); ++r)
            out << store().textAt(r, col);
        return out;
    }
    // Fills the entry dialog as a user would.
    void type(const QString& title, const QString& content, QDate date, int h, int m, int s) {
        page().edtTitle->setText(title);
        page().setContent(content);
        page().DateTimePicker1->setDate(date);
        // The three spinners set hour, minute and second; the read-only boxes Edit1 to Edit3
        // follow them.
        page().UpDown1->setPosition(h);
        page().UpDown2->setPosition(m);
        page().UpDown3->setPosition(s);
    }
    // Ticks the reminder box, which arms the check that Timer2Timer runs; a shown reminder or an
    // empty notebook unticks it again.
    void arm() { f().NoteCbk->setChecked(true); }
    // Opens the notebook, adds the note "新" tomorrow at 8:00 and presses
    // 儲存離開; `openAfter` tells whether the notebook stayed open.
    void addNoteAndSave(bool& openAfter) {
        // The entry dialog that NoteAddClick opens is modal, so the second act runs inside the
        // first, before SaveBtn is clicked; only then is the notebook's visibility read.
        acts << [this, &openAfter](QDialog&) {
            nb().NoteAddClick();
            nb().SaveBtn->click();
            openAfter = nb().isVisible();
        } << [this](QDialog&) {
            type(QStringLiteral("新"), QStringLiteral("c"), kToday.addDays(1), 8, 0, 0);
            page().btnSaveClick();
        };
        // ImgBtn4 on the main window opens the notebook, and with it the first queued act.
        f().ImgBtn4Click();
    }
};

// Three notes out of due order: one at midnight, whose due text is the date alone, one with CR LF
// in its content, and one whose title and content have spaces at both ends, so the tests see that
// order, line breaks and spaces survive a read.
const QList<Note> kThree = {
    {QDateTime(QDate(2026, 12, 24), QTime(9, 5, 3)), QStringLiteral("聖誕夜"),
     QStringLiteral("買禮物\r\n訂餐廳")},
    {QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)), QStringLiteral("聖誕節"),
     QStringLiteral("休假")},
    {QDateTime(QDate(2026, 12, 20), QTime(23, 0, 0)), QStringLiteral("  繳費  "),
     QStringLiteral(" 電費 ")},
};
} // namespace

// Each slot is a Qt Test case; a slot ending in _data feeds rows to the slot of the same name.
class TestNotesForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupFillsTheLists();
    void mainWindowFirst();
    void windowsMadeAtFirstUse();
    void sqliteOnlyWhileReadOrSaved();
    void startupWithoutNotebook();
    void startupWithUnreadableNotebook();
    void windowsAndControls();
    void newNoteDefaults();
    void entryDialogTellsOrSaves_data();
    void entryDialogTellsOrSaves();
    void editNote();
    void editPastNoteNeedsALaterTime();
    void closingWithoutSaveChangesNothing();
    void deleteNote_data();
    void deleteNote();
    void clearAll();
    void saveAndLeave();
    void failedSaveKeepsWindowAndFile();
    void saveOverQuirkyNotebook();
    void titleTakesWholeCharacters_data();
    void titleTakesWholeCharacters();
    void entryHandsOnWholeCharacters();
    void leaveAsks_data();
    void leaveAsks();
    void gridFollowsTheCursor();
    void menuRunsTheHandlers();
    void brokenReminderListsAreReported();
    void clockPanel();
    void clockWaitsWhileMinimised();
    void reminderOnEmptyNotebook();
    void reminderShowsLastDue();
    void reminderAtItsSecond();
    void reminderOfMidnightShowsDateOnly();
    void unsavedNotesAreNeverReminded();
    void deletedNotesAreNeverReminded();
    void unreadableDueTextIsPassedOver();
    void notebookButtonReloadsAndDisarms();
    void reminderWindow();
    void unsavedWorkOutlivesTheSession();
    void keyboardInTheNoteWindows();
};

void TestNotesForms::startupFillsTheLists() {
    Program p;
    p.writeNotes(kThree);
    // The schedule tick may have left "-" in force: the due texts still use
    // "/", so that they read back.
    p.start(AppWindows::Others::Later);
    p.dates().set(u'-');
    p.windows->createOthers();
    const ReminderLists& lists = p.notebook().reminders();
    // File order, not sorted by due; the midnight note's text has no time, the others carry one.
    QCOMPARE(lists.NoteDueList,
             QStringList({"2026/12/24 09:05:03", "2026/12/25", "2026/12/20 23:00:00"}));
    QCOMPARE(lists.NoteTitleList, QStringList({"聖誕夜", "聖誕節", "  繳費  "}));
    QCOMPARE(lists.NoteContentList, QStringList({"買禮物\r\n訂餐廳", "休假", " 電費 "}));
    // Each parsed value equals the due that was written, so the "/" texts read back whatever
    // separator was in force.
    QCOMPARE(lists.NoteDueValues.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lists.NoteDueValues[i],
                 std::optional(DateTimeValue::fromQDateTime(kThree[i].due)));
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    QCOMPARE(p.store().recordCount(), 3);
    // The cursor starts on the first record, and no note window is open after start.
    QCOMPARE(p.store().recNo(), 0);
    QVERIFY(!p.nb().isVisible());
    QVERIFY(!p.page().isVisible());
    QVERIFY(!p.sh().isVisible());
}

void TestNotesForms::mainWindowFirst() {
    Program p;
    p.writeNotes({{today(10, 0, 0), QStringLiteral("十點"), QStringLiteral("a")}});
    p.start(AppWindows::Others::Later);
    TForm1& f = p.f();
    // Before the other windows exist, the reminder tick and the button that
    // opens the editor do nothing, and the armed box stays armed.
    const ReminderLists& lists = p.notebook().reminders();
    // Empty, although the file exists: with the other windows held back, the lists are not filled
    // yet.
    QVERIFY(lists.NoteDueList.isEmpty());
    p.arm();
    f.Timer2Timer();
    f.ImgBtn3Click();
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    QVERIFY(f.NoteCbk->isChecked());

    // Once the other windows exist, the same lists object is filled, and the armed tick shows the
    // ten-o'clock note, already due at noon.
    p.windows->createOthers();
    QCOMPARE(lists.NoteTitleList, QStringList{QStringLiteral("十點")});
    f.Timer2Timer();
    QVERIFY(p.sh().isVisible());
    QCOMPARE(p.sh().Label2->text(), QStringLiteral("十點"));
}

namespace {
// Counts the live widgets of one window class across the application, so a test can tell whether a
// window was made, and how often.
template <typename Window> qsizetype made() {
    qsizetype count = 0;
    for (QWidget* w : QApplication::allWidgets())
        count += qobject_cast<Window*>(w) != nullptr;
    return count;
}
} // namespace

// A start makes only the main window; the notebook is read all the same, and
// each other window is made once, when it is first needed.
void TestNotesForms::windowsMadeAtFirstUse() {
    Program p;
    p.writeNotes({{today(12, 0, 1), QStringLiteral("午餐"), QStringLiteral("b")}});
    p.start();
    QCOMPARE(p.notebook().reminders().NoteTitleList, QStringList{QStringLiteral("午餐")});
    QCOMPARE(made<TNoteForm>(), 0);
    QCOMPARE(made<TPageForm>(), 0);
    QCOMPARE(made<TNoteShForm>(), 0);
    QCOMPARE(made<TMListForm>(), 0);

    // The reminder makes its window; the notebook's stay unmade.
    p.arm();
    // The clock is put at the note's due second, so this tick fires the reminder.
    p.at(today(12, 0, 1));
    p.f().Timer2Timer();
    QCOMPARE(made<TNoteShForm>(), 1);
    QVERIFY(p.sh().isVisible());
    QCOMPARE(made<TNoteForm>(), 0);

    // The notebook, then the entry dialog over it; opened again, the same
    // windows.
    p.acts << [&](QDialog& window) {
        QCOMPARE(made<TPageForm>(), 0);
        QCOMPARE(&window, static_cast<QDialog*>(&p.nb()));
        p.nb().NoteAddClick();
    };
    p.f().ImgBtn4Click();
    // Two modal runs: the notebook, and the entry dialog that NoteAddClick opened over it.
    QCOMPARE(p.modalRuns, 2);
    QCOMPARE(made<TNoteForm>(), 1);
    QCOMPARE(made<TPageForm>(), 1);
    QCOMPARE(p.page().parentWidget(), static_cast<QWidget*>(&p.nb()));
    // A second opening adds one run and reuses the notebook window instead of making another.
    p.f().ImgBtn4Click();
    QCOMPARE(p.modalRuns, 3);
    QCOMPARE(made<TNoteForm>(), 1);

    // The playlist button makes the editor, over the main window.
    QCOMPARE(made<TMListForm>(), 0);
    // ImgBtn3 on the main window opens the playlist editor modally.
    p.f().ImgBtn3Click();
    QCOMPARE(p.modalRuns, 4);
    QCOMPARE(made<TMListForm>(), 1);
    QCOMPARE(p.windows->mlistForm().parentWidget(), static_cast<QWidget*>(&p.f()));
    QVERIFY(p.fake.dialogs.errors().isEmpty());
}

namespace {
// Looks for the SQLite library in the process's memory map, a Linux file; if it cannot be read the
// test cannot judge, so it stops.
bool sqliteMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libsqlite3");
}
} // namespace

// SQLite is loaded for a read or a save of note.dat and let go after it.
void TestNotesForms::sqliteOnlyWhileReadOrSaved() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    QCOMPARE(p.notebook().reminders().NoteTitleList.size(), 3);
    // Not mapped after start, although the file was read during it.
    QVERIFY(!sqliteMapped());
    bool openAfter = true;
    p.addNoteAndSave(openAfter);
    QCOMPARE(p.notebook().reminders().NoteTitleList.size(), 4);
    QVERIFY(p.fake.dialogs.errors().isEmpty());
    // A save, too, leaves it unmapped once it is done.
    QVERIFY(!sqliteMapped());
}

void TestNotesForms::startupWithoutNotebook() {
    Program p;
    p.start();
    // Reported, but the notebook is usable and empty.
    QCOMPARE(p.fake.dialogs.notices(), QStringList{Texts::noteFileMissing().arg(p.path())});
    QVERIFY(p.fake.dialogs.errors().isEmpty());
    QVERIFY(p.store().isOpen());
    QCOMPARE(p.store().columns(), NoteStore::noteColumns());
    QCOMPARE(p.store().recordCount(), 0);
    QVERIFY(p.notebook().reminders().NoteDueList.isEmpty());

    // The notebook opens; a note added and saved creates the file.
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        // The save writes a file that did not exist; the one dialog shown in this test is the
        // missing-file notice from start.
        p.nb().SaveBtnClick();
    } << [&](QDialog&) {
        p.type(QStringLiteral("牙醫"), QStringLiteral("下午三點"), kToday.addDays(1), 15, 0, 0);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    QCOMPARE(p.modalRuns, 2);
    QVERIFY(QFileInfo(p.path()).isFile());
    // Kept with "/" separators: tomorrow at 15:00:00.
    QCOMPARE(p.notebook().reminders().NoteDueList, QStringList{"2026/12/13 15:00:00"});
    QCOMPARE(p.notebook().reminders().NoteTitleList, QStringList{"牙醫"});
    QCOMPARE(p.fake.dialogs.shown.size(), 1);
    NoteStore saved;
    saved.load(p.path());
    QCOMPARE(saved.recordCount(), 1);
}

void TestNotesForms::startupWithUnreadableNotebook() {
    Program p;
    // Bytes that are no notebook, kept to check they are never overwritten.
    const QByteArray mine = "my notes, written by another program\r\n";
    {
        QFile file(p.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(mine);
    }
    p.start();
    QVERIFY(p.fake.dialogs.notices().isEmpty());
    // One error naming the file and no missing-file notice, so an unreadable file is told apart
    // from an absent one.
    QCOMPARE(p.fake.dialogs.errors().size(), 1);
    QVERIFY(p.fake.dialogs.errors()[0].startsWith(QStringLiteral("無法開啟檔案「") + p.path()));
    // The store stays closed, so later steps cannot take the file for an empty notebook.
    QVERIFY(!p.store().isOpen());
    QVERIFY(p.notebook().reminders().NoteDueList.isEmpty());

    // The check finds no notes.
    p.arm();
    p.f().Timer2Timer();
    QCOMPARE(p.fake.dialogs.notices(), QStringList{Texts::noNotes()});
    QVERIFY(!p.f().NoteCbk->isChecked());

    // The notebook does not open over it, so nothing can be saved over it.
    p.fake.dialogs.clear();
    // A real click, not the handler: the error is raised again and no modal window runs.
    p.f().ImgBtn4->click();
    QCOMPARE(p.modalRuns, 0);
    QCOMPARE(p.fake.dialogs.errors().size(), 1);
    QCOMPARE(contents(p.path()), mine);
}

void TestNotesForms::windowsAndControls() {
    Program p;
    p.start();
    TNoteForm& nb = p.nb();
    QCOMPARE(nb.windowTitle(), QStringLiteral("便箋本"));
    // Fixed size, since the minimum equals the maximum.
    QCOMPARE(nb.size(), QSize(481, 353));
    QCOMPARE(nb.minimumSize(), nb.maximumSize());
    QCOMPARE(nb.NoteGrid1->size(), QSize(465, 305));
    QCOMPARE(nb.NoteGrid1->toolTip(), QStringLiteral("按下滑鼠右鍵, 可以新增, 刪除, 修改便箋"));
    QCOMPARE(nb.NoteGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The buttons in their visual order; captions, hints and image indices below follow the same
    // order.
    const QList<ImgBtn*> buttons = {nb.ImgBtn1, nb.ImgBtn3, nb.ImgBtn5,
                                    nb.ImgBtn4, nb.SaveBtn, nb.ImgBtn2};
    const QStringList captions = {"", "", "", "清除所有", "儲存離開", "離開"};
    const QStringList hints = {"增加一筆便箋", "刪除一筆便箋", "編輯便箋...", "", "", ""};
    const QList<int> images = {12, 14, 16, -1, 0, 4};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        QCOMPARE(buttons[i]->toolTip(), hints[i]);
        QCOMPARE(buttons[i]->imageIndex(), images[i]);
        // Left to right along the bottom.
        if (i > 0)
            QVERIFY(buttons[i]->x() > buttons[i - 1]->x());
    }
    const QList<QAction*> items = nb.PopupMenu1->actions();
    QCOMPARE(items.size(), 5);
    // N1 is the separator, the one item without text.
    const QStringList names = {"NoteAdd", "NoteDelete", "NoteEdit", "N1", "NoteSaves"};
    const QStringList texts = {"增加便箋", "刪除便箋", "編輯便箋", "", "儲存離開"};
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i]->objectName(), names[i]);
        QCOMPARE(items[i]->isSeparator(), texts[i].isEmpty());
        if (!texts[i].isEmpty())
            QCOMPARE(items[i]->text(), texts[i]);
    }

    TPageForm& page = p.page();
    QCOMPARE(page.windowTitle(), QStringLiteral("輸入便箋"));
    QCOMPARE(page.size(), QSize(341, 288));
    QCOMPARE(page.Label1->text(), QStringLiteral("標題:  "));
    QCOMPARE(page.Label2->text(), QStringLiteral("日期:  "));
    QCOMPARE(page.Label3->text(), QStringLiteral("時間:  "));
    QCOMPARE(page.Label4->text(), QStringLiteral("內容:  "));
    QCOMPARE(page.btnSave->toolTip(), QStringLiteral("存檔離開"));
    // The hour, minute and second boxes take at most two characters and are changed only through
    // their spinners.
    for (QLineEdit* e : {page.Edit1, page.Edit2, page.Edit3}) {
        QVERIFY(e->isReadOnly());
        QCOMPARE(e->maxLength(), 2);
    }
    // Fifty characters set at once are cut to the forty the title keeps.
    page.edtTitle->setText(QString(50, u'字'));
    QCOMPARE(page.edtTitle->text().size(), 40);
    // The hour spinner wraps from 23 to 0, and the second spinner from 0 back to 59.
    page.UpDown1->setPosition(23);
    page.UpDown1->stepUp();
    QCOMPARE(page.Edit1->text(), QStringLiteral("0"));
    page.UpDown3->setPosition(0);
    page.UpDown3->stepDown();
    QCOMPARE(page.Edit3->text(), QStringLiteral("59"));

    // The boxes the user types into wear the tooltip colour, as drawn. (The
    // window opens in the title, its text selected.)
    page.show();
    // With no selection, its highlight cannot colour the sampled pixel.
    page.edtTitle->deselect();
    const QColor tooltip = page.palette().color(QPalette::ToolTipBase);
    for (QWidget* box : QList<QWidget*>{page.edtTitle, page.mmoContent}) {
        const QImage drawn = box->grab().toImage();
        // The pixel five from the right edge at mid-height lies in the box's background.
        QCOMPARE(drawn.pixelColor(drawn.width() - 5, drawn.height() / 2), tooltip);
    }
    page.hide();

    // Dialogs with a close box only, each over the window that opens it.
    for (QDialog* dialog : QList<QDialog*>{&nb, &page}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }
    // Each dialog is parented to the window that opens it: the notebook to the main window, the
    // entry dialog to the notebook.
    QCOMPARE(nb.parentWidget(), &p.f());
    QCOMPARE(page.parentWidget(), &nb);
}

void TestNotesForms::newNoteDefaults() {
    Program p;
    p.start();
    // At 23:56:00 the test expects the proposed time 23:55:55, already past, so saving with it is
    // refused.
    p.at(QDateTime(kToday, QTime(23, 56, 0)));
    // Whatever an earlier opening left in the dialog is replaced.
    p.type(QStringLiteral("old"), QStringLiteral("old"), kToday.addDays(9), 1, 2, 3);
    bool editMode = true;
    QString title, content, h, m, s;
    QDate date;
    QString notice;
    p.acts << [&](QDialog&) { p.nb().NoteAddClick(); } << [&](QDialog&) {
        editMode = p.notebook().NoteEditMode();
        title = p.page().edtTitle->text();
        content = p.page().content();
        date = p.page().DateTimePicker1->date();
        h = p.page().Edit1->text();
        m = p.page().Edit2->text();
        s = p.page().Edit3->text();
        // Shortly after 23:55:55 the default time is already past.
        p.page().edtTitle->setText(QStringLiteral("t"));
        p.page().setContent(QStringLiteral("c"));
        p.page().btnSaveClick();
        // Index 1: the notice at 0 is the missing-file one from start, since no notebook was
        // written; value gives an empty string when the refusal is missing.
        notice = p.fake.dialogs.notices().value(1);
    };
    // showModal on the notebook directly, so the first act runs for it and the second for the
    // entry dialog.
    p.nb().showModal();
    QVERIFY(!editMode);
    QCOMPARE(title, QString());
    QCOMPARE(content, QString());
    QCOMPARE(date, kToday);
    QCOMPARE(QStringList({h, m, s}), QStringList({"23", "55", "55"}));
    QCOMPARE(notice, Texts::dueInPast());
    // The refused note leaves nothing in the store.
    QCOMPARE(p.store().recordCount(), 0);
}

void TestNotesForms::entryDialogTellsOrSaves_data() {
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("notice"); // empty: saved
    // The rules themselves are the notebook's, tested without windows.
    QTest::newRow("refused: told, the dialog stays") << today(11, 59, 59) << Texts::dueInPast();
    // The two rows sit one second apart around the clock's noon: 11:59:59 is past, while 12:00:00
    // is not past and saves.
    QTest::newRow("saved: the dialog closes") << today(12, 0, 0) << QString();
}

void TestNotesForms::entryDialogTellsOrSaves() {
    QFETCH(QDateTime, due);
    QFETCH(QString, notice);
    Program p;
    p.writeNotes(kThree);
    p.start();
    bool openAfterSave = false;
    p.acts << [&](QDialog&) { p.nb().NoteAddClick(); } << [&](QDialog&) {
        p.type(QStringLiteral("t"), QStringLiteral("第一行\r\n第二行"), due.date(),
               due.time().hour(), due.time().minute(), due.time().second());
        p.page().btnSaveClick();
        openAfterSave = p.page().isVisible();
    };
    p.nb().showModal();
    // Either way the store ends in Browse once the dialog is gone; a refused save leaves no open
    // edit behind.
    QCOMPARE(p.store().state(), NoteStore::State::Browse);
    QCOMPARE(openAfterSave, !notice.isEmpty());
    QCOMPARE(p.fake.dialogs.notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
    // A saved note makes four records beside the three of kThree.
    QCOMPARE(p.store().recordCount(), notice.isEmpty() ? 4 : 3);
    if (notice.isEmpty()) {
        QCOMPARE(p.store().dateTime(kDue), DateTimeValue::fromQDateTime(due));
        QCOMPARE(p.store().text(kContent), QStringLiteral("第一行\r\n第二行"));
    }
}

void TestNotesForms::editNote() {
    Program p;
    p.writeNotes({{QDateTime(QDate(2026, 12, 24), QTime(7, 8, 9)), QStringLiteral("t"),
                   QStringLiteral("a\r\nb")},
                  kThree[0]});
    p.start();
    // Timer1Timer leaves "-" as separator (see clockPanel); while the entry dialog edits, the
    // separator still reads "/".
    p.f().Timer1Timer();
    QStringList shown;
    QChar separator;
    bool editMode = false;
    NoteStore::State state = NoteStore::State::Browse;
    p.acts << [&](QDialog&) { p.nb().NoteEditClick(); } << [&](QDialog&) {
        separator = p.dates().value();
        editMode = p.notebook().NoteEditMode();
        state = p.store().state();
        TPageForm& page = p.page();
        // The hour, minute and second boxes show no leading zero: 7, 8 and 9.
        shown = {page.Edit1->text(),    page.Edit2->text(),
                 page.Edit3->text(),    page.DateTimePicker1->date().toString(Qt::ISODate),
                 page.edtTitle->text(), page.content()};
        page.edtTitle->setText(QStringLiteral("changed"));
        // Only the minute changes, to 30; the date, hour, second and content must come through
        // unchanged.
        page.UpDown2->setPosition(30);
        page.btnSaveClick();
    };
    p.nb().showModal();
    QCOMPARE(shown, QStringList({"7", "8", "9", "2026-12-24", "t", "a\r\nb"}));
    QCOMPARE(separator, QChar(u'/'));
    QVERIFY(editMode);
    QCOMPARE(state, NoteStore::State::Edit);
    QCOMPARE(p.store().state(), NoteStore::State::Browse);
    QCOMPARE(p.titles(), QStringList({"changed", "聖誕夜"}));
    // encode builds the expected due from its parts: 07:30:09 on the same day.
    QCOMPARE(p.store().dateTime(kDue), DateTimeValue::encode(QDate(2026, 12, 24), 7, 30, 9));
    QCOMPARE(p.store().text(kContent), QStringLiteral("a\r\nb"));

    // An empty notebook: nothing to edit, nothing opens.
    p.store().openEmpty(NoteStore::noteColumns());
    const int runs = p.modalRuns;
    p.nb().NoteEditClick();
    QCOMPARE(p.modalRuns, runs);
}

void TestNotesForms::editPastNoteNeedsALaterTime() {
    Program p;
    p.writeNotes({{today(8, 0, 0), QStringLiteral("早上"), QStringLiteral("開會")}});
    p.start();
    QStringList notices;
    NoteStore::State whileOpen = NoteStore::State::Browse;
    p.acts << [&](QDialog&) { p.nb().NoteEditClick(); } << [&](QDialog&) {
        p.page().edtTitle->setText(QStringLiteral("下午"));
        // The 8:00 due is before noon, so this save is refused with the past notice, and the store
        // stays in Edit with the new title pending.
        p.page().btnSaveClick();
        whileOpen = p.store().state();
        notices = p.fake.dialogs.notices();
        // Moved to now, it saves.
        p.page().UpDown1->setPosition(12);
        p.page().btnSaveClick();
    };
    p.nb().showModal();
    QCOMPARE(notices, QStringList{Texts::dueInPast()});
    QCOMPARE(whileOpen, NoteStore::State::Edit); // the pending change was kept
    QCOMPARE(p.store().text(kTitle), QStringLiteral("下午"));
    QCOMPARE(p.store().dateTime(kDue), DateTimeValue::fromQDateTime(today(12, 0, 0)));
}

void TestNotesForms::closingWithoutSaveChangesNothing() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    // An edit closed by the close box keeps the note's former values.
    p.store().moveTo(1);
    p.acts << [&](QDialog&) { p.nb().NoteEditClick(); } << [&](QDialog&) {
        p.page().edtTitle->setText(QStringLiteral("changed"));
        // Closed by the close box instead of btnSave, so the pending edit is dropped.
        p.page().close();
    };
    p.nb().showModal();
    QCOMPARE(p.store().state(), NoteStore::State::Browse);
    QCOMPARE(p.titles(), QStringList({"聖誕夜", "聖誕節", "  繳費  "}));

    // A new note closed without saving leaves nothing behind.
    p.acts << [&](QDialog&) { p.nb().NoteAddClick(); } << [&](QDialog&) {
        // No btnSaveClick: the act ends with the dialog still open.
        p.type(QStringLiteral("t"), QStringLiteral("c"), kToday.addDays(1), 1, 0, 0);
    };
    p.nb().showModal();
    QCOMPARE(p.store().recordCount(), 3);
    QCOMPARE(p.store().state(), NoteStore::State::Browse);
    // The cursor returns to record 1, where it stood before the add, not to an appended record.
    QCOMPARE(p.store().recNo(), 1);
    QVERIFY(p.fake.dialogs.shown.isEmpty());
}

void TestNotesForms::deleteNote_data() {
    // where says how the cursor is placed before ImgBtn3, yes is the answer given to the question,
    // and left holds the titles expected afterwards.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    const QStringList all = {"聖誕夜", "聖誕節", "  繳費  "};
    QTest::newRow("first, Yes") << "first" << true << QStringList({"聖誕節", "  繳費  "});
    QTest::newRow("clicked row, Yes") << "row1" << true << QStringList({"聖誕夜", "  繳費  "});
    QTest::newRow("No") << "row1" << false << all;
    // Moved to the last row by the end key, or past it: the selected note
    // still goes.
    QTest::newRow("moved to the end, Yes") << "last" << true << QStringList({"聖誕夜", "聖誕節"});
    // Three next() calls from the first record go past the last one and set eof; the last note is
    // still the one removed.
    QTest::newRow("moved past the end, Yes")
        << "pastend" << true << QStringList({"聖誕夜", "聖誕節"});
    // Even with nothing to delete, the question is asked; the answer changes nothing.
    QTest::newRow("empty notebook, Yes") << "empty" << true << QStringList();
}

void TestNotesForms::deleteNote() {
    QFETCH(QString, where);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    Program p;
    p.writeNotes(where == u"empty" ? QList<Note>() : kThree);
    p.start();
    NoteStore& s = p.store();
    if (where == u"row1") {
        s.moveTo(1);
    } else if (where == u"last") {
        s.last();
    } else if (where == u"pastend") {
        s.next();
        s.next();
        s.next();
    }
    // The reply for the next question dialog.
    p.fake.dialogs.answers = {yes};
    p.nb().ImgBtn3->click();
    QCOMPARE(p.fake.dialogs.shown.size(), 1);
    // Kind Question, unlike the SystemBox that the clear-all confirmation uses.
    QCOMPARE(p.fake.dialogs.shown[0].kind, FakeDialogs::Kind::Question);
    QCOMPARE(p.fake.dialogs.shown[0].text, QStringLiteral("確定刪除嗎?"));
    QCOMPARE(p.titles(), left);
}

void TestNotesForms::clearAll() {
    Program p;
    p.writeNotes({});
    p.start();
    // An empty notebook: no question, nothing happens.
    p.nb().ImgBtn4Click();
    QVERIFY(p.fake.dialogs.shown.isEmpty());

    // Rewritten after start; the store still holds the empty read until the notebook opens again.
    p.writeNotes(kThree);
    const QByteArray file = contents(p.path());
    p.f().ImgBtn4Click(); // opens and reloads; the driver closes it
    QCOMPARE(p.store().recordCount(), 3);
    p.fake.dialogs.answers = {false};
    p.nb().ImgBtn4Click();
    QCOMPARE(p.fake.dialogs.shown.size(), 1);
    // This confirmation is a SystemBox with its own title.
    QCOMPARE(p.fake.dialogs.shown[0].kind, FakeDialogs::Kind::SystemBox);
    QCOMPARE(p.fake.dialogs.shown[0].text, QStringLiteral("你確定要刪除所有記錄嗎?"));
    QCOMPARE(p.fake.dialogs.shown[0].title, QStringLiteral("便箋記錄"));
    QCOMPARE(p.store().recordCount(), 3);

    // The cursor on the last record before clearing, to check the grid keeps no current index
    // afterwards.
    p.store().last();
    p.fake.dialogs.answers = {true};
    p.nb().ImgBtn4Click();
    QCOMPARE(p.store().recordCount(), 0);
    // bof and eof together mark an empty store.
    QVERIFY(p.store().bof() && p.store().eof());
    QCOMPARE(p.nb().NoteGrid1->model()->rowCount(), 0);
    QVERIFY(!p.nb().NoteGrid1->currentIndex().isValid());

    // Left with "離開": the file is unchanged and the next opening shows all.
    p.fake.dialogs.answers = {true};
    p.nb().ImgBtn1Click();
    // Compared byte for byte: the cleared notebook was not written.
    QCOMPARE(contents(p.path()), file);
    int shownRows = 0;
    // Counts the grid rows while the notebook shows again, after its reload from the file.
    p.acts << [&](QDialog&) { shownRows = p.nb().NoteGrid1->model()->rowCount(); };
    p.f().ImgBtn4Click();
    QCOMPARE(shownRows, 3);
}

void TestNotesForms::saveAndLeave() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    bool openAfter = true;
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        // The first record removed while the new note is pending, that note having been appended
        // last.
        p.store().moveTo(0);
        p.store().remove();
        // A schedule tick may run while the notebook is open.
        p.f().Timer1Timer();
        // A real click saves and closes the notebook, with no dialog shown.
        p.nb().SaveBtn->click();
        openAfter = p.nb().isVisible();
    } << [&](QDialog&) {
        p.type(QStringLiteral("新"), QStringLiteral("新內容"), kToday, 12, 30, 0);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    QVERIFY(!openAfter);
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    NoteStore saved;
    saved.load(p.path());
    // Three on file: one removed, one added.
    QCOMPARE(saved.recordCount(), 3);
    QCOMPARE(p.titles(), QStringList({"聖誕節", "  繳費  ", "新"}));
    // After the save the cursor is on the first record again.
    QCOMPARE(p.store().recNo(), 0);
    // The reminder lists are rebuilt from what was saved, the new note's 12:30 due last.
    QCOMPARE(p.notebook().reminders().NoteDueList,
             QStringList({"2026/12/25", "2026/12/20 23:00:00", "2026/12/12 12:30:00"}));
    QCOMPARE(p.notebook().reminders().NoteTitleList, QStringList({"聖誕節", "  繳費  ", "新"}));
    QCOMPARE(p.notebook().reminders().NoteContentList, QStringList({"休假", " 電費 ", "新內容"}));
    QCOMPARE(p.notebook().reminders().NoteDueValues.size(), 3);

    // Cleared and saved: the file holds no notes and the lists are empty.
    p.acts << [&](QDialog&) {
        p.nb().ImgBtn4Click();
        p.nb().SaveBtnClick();
    };
    p.f().ImgBtn4Click();
    // The cleared store saved: no records on file, and every list, the parsed values too, is
    // emptied.
    saved.load(p.path());
    QCOMPARE(saved.recordCount(), 0);
    QVERIFY(p.notebook().reminders().NoteDueList.isEmpty() &&
            p.notebook().reminders().NoteTitleList.isEmpty() &&
            p.notebook().reminders().NoteContentList.isEmpty() &&
            p.notebook().reminders().NoteDueValues.isEmpty());
}

void TestNotesForms::failedSaveKeepsWindowAndFile() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    const QByteArray before = contents(p.path());
    bool openAfter = false;
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        // The save cannot write its journal beside the file.
        QDir(p.fake.dir.path()).mkdir(QStringLiteral("note.dat-journal"));
        p.nb().SaveBtn->click();
        openAfter = p.nb().isVisible();
        // The blocking directory is removed inside the act, so later steps are not affected by it.
        QDir(p.fake.dir.path()).rmdir(QStringLiteral("note.dat-journal"));
    } << [&](QDialog&) {
        p.type(QStringLiteral("新"), QStringLiteral("c"), kToday.addDays(1), 8, 0, 0);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    // A failed save keeps the notebook open, reports one error naming the file, and leaves the
    // bytes as they were.
    QVERIFY(openAfter);
    QCOMPARE(p.fake.dialogs.errors().size(), 1);
    QVERIFY(p.fake.dialogs.errors()[0].startsWith(QStringLiteral("無法儲存檔案「") + p.path()));
    QCOMPARE(contents(p.path()), before);
    // The store still holds the unsaved note, while the reminder lists keep the three saved ones.
    QCOMPARE(p.titles(), QStringList({"聖誕夜", "聖誕節", "  繳費  ", "新"}));
    QCOMPARE(p.notebook().reminders().NoteTitleList, QStringList({"聖誕夜", "聖誕節", "  繳費  "}));
}

void TestNotesForms::saveOverQuirkyNotebook() {
    Program p;
    p.writeNotes(kThree);
    // The schema row names the table "nOtes"; the notebook reads whole.
    QByteArray bytes = contents(p.path());
    // The table name as UTF-16 little-endian bytes; the search starts just after the first hit, so
    // the second occurrence is changed.
    const QByteArray name("n\0o\0t\0e\0s\0", 10);
    const qsizetype at = bytes.indexOf(name, bytes.indexOf(name) + 1);
    QVERIFY(at > 0);
    // at points at "n" and at + 1 at its zero byte, so at + 2 is the byte of "o", turned into "O".
    bytes[at + 2] = 'O';
    QVERIFY(writeFile(p.path(), bytes));
    p.start();
    QCOMPARE(p.store().recordCount(), 3);

    bool openAfter = true;
    p.addNoteAndSave(openAfter);
    QCOMPARE(p.fake.dialogs.errors(), QStringList());
    QVERIFY(!openAfter);
    const QStringList four = {"聖誕夜", "聖誕節", "  繳費  ", "新"};
    QVERIFY(p.store().isOpen());
    QCOMPARE(p.titles(), four);
    QCOMPARE(p.notebook().reminders().NoteTitleList, four);
    NoteStore saved;
    // errorOf gives the text of what the call raised; "<no error>" means the file written over the
    // quirky one loads cleanly.
    QCOMPARE(errorOf([&] { saved.load(p.path()); }), QStringLiteral("<no error>"));
    QCOMPARE(saved.recordCount(), 4);
}

void TestNotesForms::titleTakesWholeCharacters_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");        // -1: at the end
    QTest::addColumn<QStringList>("steps"); // how, what, how, what, ...
    QTest::addColumn<QString>("title");

    const QString t37(37, u'字'), t38(38, u'字'), t39(39, u'字'), t40(40, u'字');
    const QString smile = QStringLiteral("😀");
    // The title keeps 40 characters as the user sees them: 39 plus one emoji (two UTF-16 units)
    // fit, and the trailing x does not.
    QTest::newRow("set: an emoji across the limit")
        << QString() << -1 << QStringList{"set", t39 + smile + u'x'} << t39 + smile;
    // 45 emoji set at once leave 40, although they are 80 UTF-16 units.
    QTest::newRow("set: emoji only")
        << QString() << -1 << QStringList{"set", smile.repeated(45)} << smile.repeated(40);
    QTest::newRow("typed: an emoji as the 40th")
        << t39 << -1 << QStringList{"type", smile} << t39 + smile;
    // At 40 characters, a typed emoji is refused whole, never split into halves.
    QTest::newRow("typed: an emoji past the limit")
        << t40 << -1 << QStringList{"type", smile} << t40;
    QTest::newRow("key: an emoji as the 40th")
        << t39 << -1 << QStringList{"key", smile} << t39 + smile;
    QTest::newRow("key: past the limit") << t40 << -1 << QStringList{"key", smile} << t40;
    QTest::newRow("pasted: what fits")
        << t38 << -1 << QStringList{"paste", smile.repeated(3)} << t38 + smile + smile;
    // The cursor sits after the first character: 39 plus "XYZ" would make 42, so only X goes in,
    // and the rest of the text follows it.
    QTest::newRow("pasted: into the middle")
        << t39 << 1 << QStringList{"paste", QStringLiteral("XYZ")}
        << u'字' + QStringLiteral("X") + t38;
    // From 37, the flag and the family count one each, making 39; x makes 40, and y is refused.
    QTest::newRow("a flag and a family count one each")
        << t37 << -1 << QStringList{"type", QStringLiteral("🇹🇼"),
                                    "type", QStringLiteral("👨‍👩‍👧"),
                                    "type", "x",
                                    "type", "y"}
        << t37 + QStringLiteral("🇹🇼👨‍👩‍👧x");
}

void TestNotesForms::titleTakesWholeCharacters() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    Program p;
    p.start();
    QLineEdit* box = p.page().edtTitle;
    box->setText(start);
    if (cursor >= 0)
        box->setCursorPosition(cursor);
    // Steps are taken in pairs, how then what; an odd last entry is ignored.
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2)
        give(box, steps[i], steps[i + 1]);
    QCOMPARE(box->text(), title);
}

void TestNotesForms::entryHandsOnWholeCharacters() {
    // A title and content read from an older notebook may hold half an emoji.
    Program p;
    p.start();
    p.acts << [&](QDialog&) {
        // A high surrogate with no low half after it; the content below starts with a low
        // surrogate that has no high half before it.
        p.page().edtTitle->setText(QStringLiteral("半") + QChar(0xD83D));
        p.page().setContent(QChar(0xDE00) + QStringLiteral("x\r\n😀") + QChar(0xD83D));
        p.page().DateTimePicker1->setDate(kToday.addDays(1));
        p.page().btnSaveClick();
    };
    // NoteAddClick is called with the notebook closed, so the entry dialog is the only modal
    // window and the one act drives it.
    p.nb().NoteAddClick();
    QCOMPARE(p.store().recordCount(), 1);
    // Each unpaired surrogate is stored as U+FFFD, while the whole emoji in the content is kept.
    QCOMPARE(p.store().text(kTitle), QStringLiteral("半\uFFFD"));
    QCOMPARE(p.store().text(kContent), QStringLiteral("\uFFFDx\r\n😀\uFFFD"));
}

void TestNotesForms::leaveAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes leaves") << true;
    QTest::newRow("No stays") << false;
}

void TestNotesForms::leaveAsks() {
    QFETCH(bool, yes);
    Program p;
    p.writeNotes(kThree);
    p.start();
    // Starts at the opposite of the expected outcome, so an act that never ran fails the check.
    bool openAfter = !yes;
    p.acts << [&](QDialog&) {
        p.store().remove();
        p.fake.dialogs.answers = {yes};
        // ImgBtn2 is the 離開 button, which asks before leaving.
        p.nb().ImgBtn2->click();
        openAfter = p.nb().isVisible();
    };
    p.f().ImgBtn4Click();
    QCOMPARE(openAfter, !yes);
    QCOMPARE(p.fake.dialogs.shown.size(), 1);
    QCOMPARE(p.fake.dialogs.shown[0].text, QStringLiteral("確定要離開了嗎?"));
    // Nothing saved, the lists untouched; the deletion lives in memory only.
    QCOMPARE(p.store().recordCount(), 2);
    QCOMPARE(p.notebook().reminders().NoteTitleList.size(), 3);
    NoteStore file;
    file.load(p.path());
    QCOMPARE(file.recordCount(), 3);
}

void TestNotesForms::gridFollowsTheCursor() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    TNoteForm& nb = p.nb();
    NoteGrid* grid = nb.NoteGrid1;
    nb.show();
    // The grid must be shown and exposed for visualRect and the mouse click to hit a cell.
    QVERIFY(QTest::qWaitForWindowExposed(&nb));
    QCOMPARE(grid->currentIndex().row(), 0);
    // Moving the store moves the grid's current row and selection with it.
    p.store().last();
    QCOMPARE(grid->currentIndex().row(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(2, {}));

    // A click moves the store's cursor.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    // A click in column 1 of row 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(p.store().recNo(), 1);
    QVERIFY(!p.store().eof());
    // The arrow keys move through the store.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(p.store().recNo(), 2);
    // Down from the last row sets eof, but the grid stays on row 2.
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(p.store().eof());
    QCOMPARE(grid->currentIndex().row(), 2);
    // Ctrl+Home goes to the first record and sets bof; Up from there stays on record 0.
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(p.store().recNo(), 0);
    QVERIFY(p.store().bof());
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(p.store().recNo(), 0);

    // The date column is drawn with the separator the last tick left.
    p.f().Timer1Timer();
    // After Timer1Timer the separator is "-", so the first due is drawn with dashes.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("2026-12-24 09:05:03"));
    // The title column's header is the column name itself.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), kTitle);
    // A deletion moves the selection to the note now current.
    p.store().moveTo(1);
    // Removing record 1 makes the former record 2 current, now at row 1.
    p.store().remove();
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("  繳費  "));
    nb.hide();
}

void TestNotesForms::menuRunsTheHandlers() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    // A right click anywhere, the grid included, opens the menu.
    p.nb().show();
    QWidget* viewport = p.nb().NoteGrid1->viewport();
    // A mouse context-menu event at (20, 20) of the grid's viewport, with its global position
    // worked out to match.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                            viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &click);
    QVERIFY(p.nb().PopupMenu1->isVisible());
    p.nb().PopupMenu1->hide();
    p.nb().hide();

    // Triggered with the notebook hidden; NoteAdd and NoteEdit each add one modal run, the entry
    // dialog, and set the edit mode to false and true.
    p.nb().NoteAdd->trigger();
    QCOMPARE(p.modalRuns, 1);
    QVERIFY(!p.notebook().NoteEditMode());
    p.nb().NoteEdit->trigger();
    QCOMPARE(p.modalRuns, 2);
    QVERIFY(p.notebook().NoteEditMode());
    p.fake.dialogs.answers = {true};
    // A yes answer to the delete question removes the current record.
    p.nb().NoteDelete->trigger();
    QCOMPARE(p.store().recordCount(), 2);
    // NoteSaves saves, so the file and the reminder lists both show two notes.
    p.nb().NoteSaves->trigger();
    NoteStore file;
    file.load(p.path());
    QCOMPARE(file.recordCount(), 2);
    QCOMPARE(p.notebook().reminders().NoteTitleList.size(), 2);
    QVERIFY(p.fake.dialogs.errors().isEmpty());
}

void TestNotesForms::brokenReminderListsAreReported() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    // The lists always go together; should one fall short, the tick fails
    // with the string list's error instead of reading past it.
    p.notebook().reminders().NoteTitleList.removeLast();
    // The clock is moved past every note's due, so the check reads every entry of the lists.
    p.at(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)));
    p.arm();
    // Through the timer's own wiring, as the event loop runs it.
    Q_EMIT p.f().Timer2->timeout();
    // The error names the index read past the short title list: with two titles left, index 2.
    QCOMPARE(p.fake.dialogs.errors(), QStringList{QStringLiteral("清單索引超出範圍 (2)")});
    QVERIFY(!p.sh().isVisible());
    // The check is off, so it is not reported again at every tick.
    QVERIFY(!p.f().NoteCbk->isChecked());
}

void TestNotesForms::clockPanel() {
    Program p;
    p.writeNotes({});
    p.start();
    // Timer1Timer sets the separator to "-"; Timer2Timer, the clock tick, puts "/" back and writes
    // the time.
    p.f().Timer1Timer();
    QCOMPARE(p.dates().value(), QChar(u'-'));
    p.at(today(9, 5, 3));
    p.f().Timer2Timer();
    QCOMPARE(p.f().StatusBar1->panelText(1), QStringLiteral("09:05:03"));
    QCOMPARE(p.dates().value(), QChar(u'/'));
    // One millisecond before the next second still shows 23:00:59, so the panel drops the
    // milliseconds and does not round up.
    p.at(today(23, 0, 59).addMSecs(999));
    p.f().Timer2Timer();
    QCOMPARE(p.f().StatusBar1->panelText(1), QStringLiteral("23:00:59"));
    // Panel 0 stays empty after the tick.
    QCOMPARE(p.f().StatusBar1->panelText(0), QString());
    QVERIFY(p.fake.dialogs.shown.isEmpty());
}

void TestNotesForms::clockWaitsWhileMinimised() {
    Program p;
    p.writeNotes({});
    p.start();
    p.at(today(9, 5, 3));
    p.f().Timer2Timer();
    p.f().showMinimized();
    p.at(today(9, 5, 4));
    p.f().Timer2Timer();
    // The tick still happened; the panel shows it once the window is back.
    QCOMPARE(p.f().StatusBar1->panelText(1), QStringLiteral("09:05:04"));
    // The status bar's second label is the clock panel as drawn; panelText already holds the new
    // time while the label lags.
    QLabel* clock = p.f().StatusBar1->findChildren<QLabel*>().value(1);
    QVERIFY(clock);
    // While minimised, the label still shows the earlier second.
    QCOMPARE(clock->text(), QStringLiteral("09:05:03"));
    p.f().showNormal();
    // Restoring the window brings the label up to date without another tick.
    QCOMPARE(clock->text(), QStringLiteral("09:05:04"));
    p.at(today(9, 5, 5));
    p.f().Timer2Timer();
    QCOMPARE(clock->text(), QStringLiteral("09:05:05"));
}

void TestNotesForms::reminderOnEmptyNotebook() {
    Program p;
    p.writeNotes({});
    p.start();
    // Unticked, the tick shows nothing even though the notebook is empty.
    p.f().Timer2Timer(); // unticked: nothing
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    p.f().NoteCbk->click();
    QVERIFY(p.f().NoteAlertArmed);
    p.f().Timer2Timer();
    // The notice is given once and the check disarms, so the third tick adds nothing.
    QCOMPARE(p.fake.dialogs.notices(), QStringList{QStringLiteral("沒有便箋資料喔!!")});
    QVERIFY(!p.f().NoteCbk->isChecked());
    QVERIFY(!p.f().NoteAlertArmed);
    p.f().Timer2Timer();
    QCOMPARE(p.fake.dialogs.shown.size(), 1);
}

void TestNotesForms::reminderShowsLastDue() {
    Program p;
    // Store order: due at 11:00, due at 10:00, not yet due.
    p.writeNotes({{today(11, 0, 0), QStringLiteral("十一點"), QStringLiteral("a")},
                  {today(10, 0, 0), QStringLiteral("十點"), QStringLiteral("第一行\r\n第二行")},
                  {today(13, 0, 0), QStringLiteral("一點"), QStringLiteral("c")}});
    p.start();
    p.arm();
    p.f().Timer2Timer();
    TNoteShForm& sh = p.sh();
    QVERIFY(sh.isVisible());
    // Of the two notes due by noon, the one last in store order is shown, not the latest due:
    // 10:00 comes after 11:00 in the store.
    QCOMPARE(sh.Label1->text(), QStringLiteral("2026/12/12 10:00:00"));
    QCOMPARE(sh.Label2->text(), QStringLiteral("十點"));
    // CR LF in the content shows as a single line break in the memo.
    QCOMPARE(sh.NoteMemo1->toPlainText(), QStringLiteral("第一行\n第二行"));
    QVERIFY(!p.f().NoteCbk->isChecked());
    QVERIFY(!p.f().NoteAlertArmed);
    QVERIFY(p.fake.dialogs.shown.isEmpty());

    // Closed, then re-armed: the passed notes are due again at once.
    sh.SkinButton1->click();
    QVERIFY(!sh.isVisible());
    p.f().Timer2Timer();
    QVERIFY(!sh.isVisible());
    p.arm();
    p.f().Timer2Timer();
    QVERIFY(sh.isVisible());
    QCOMPARE(sh.Label2->text(), QStringLiteral("十點"));
    // Unticking by hand turns the check off too.
    p.arm();
    p.f().NoteCbk->setChecked(false);
    QVERIFY(!p.f().NoteAlertArmed);
}

void TestNotesForms::reminderAtItsSecond() {
    Program p;
    p.writeNotes({{today(12, 0, 30), QStringLiteral("first"), QStringLiteral("a")},
                  {today(12, 1, 30), QStringLiteral("second"), QStringLiteral("b")}});
    p.start();
    p.arm();
    // One millisecond before 12:00:30 the first note is not yet due.
    p.at(today(12, 0, 29).addMSecs(999));
    p.f().Timer2Timer();
    QVERIFY(!p.sh().isVisible());
    QVERIFY(p.f().NoteCbk->isChecked());
    // Two milliseconds into its second, it is.
    p.at(today(12, 0, 30).addMSecs(2));
    p.f().Timer2Timer();
    QVERIFY(p.sh().isVisible());
    QCOMPARE(p.sh().Label2->text(), QStringLiteral("first"));
    QVERIFY(!p.f().NoteCbk->isChecked());
    // The check is off: the second note passes unseen...
    p.at(today(12, 1, 31));
    p.f().Timer2Timer();
    QCOMPARE(p.sh().Label2->text(), QStringLiteral("first"));
    // ...until the box is ticked again; the window, still open, shows it.
    p.arm();
    p.f().Timer2Timer();
    QVERIFY(p.sh().isVisible());
    QCOMPARE(p.sh().Label2->text(), QStringLiteral("second"));
}

void TestNotesForms::reminderOfMidnightShowsDateOnly() {
    Program p;
    p.writeNotes({{QDateTime(kToday.addDays(1), QTime(0, 0, 0)), QStringLiteral("午夜"),
                   QStringLiteral("x")}});
    p.start();
    p.arm();
    // One second before midnight nothing shows; at midnight the label holds the date alone, as the
    // due text of a midnight note does.
    p.at(QDateTime(kToday, QTime(23, 59, 59)));
    p.f().Timer2Timer();
    QVERIFY(!p.sh().isVisible());
    p.at(QDateTime(kToday.addDays(1), QTime(0, 0, 0)));
    p.f().Timer2Timer();
    QCOMPARE(p.sh().Label1->text(), QStringLiteral("2026/12/13"));
}

void TestNotesForms::unsavedNotesAreNeverReminded() {
    Program p;
    p.writeNotes({});
    p.start();
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        // Yes to leaving without a save, so the new note lives only in the store.
        p.fake.dialogs.answers = {true};
        p.nb().ImgBtn1Click();
    } << [&](QDialog&) {
        // Due at 12:00:05; the tick at 12:01:00 is past it, yet nothing shows, because the lists
        // hold only what was saved.
        p.type(QStringLiteral("t"), QStringLiteral("c"), kToday, 12, 0, 5);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    QCOMPARE(p.store().recordCount(), 1);
    p.arm();
    p.at(today(12, 1, 0));
    p.f().Timer2Timer();
    QVERIFY(!p.sh().isVisible());
    QVERIFY(p.f().NoteCbk->isChecked());
    QVERIFY(p.fake.dialogs.notices().isEmpty());
}

void TestNotesForms::deletedNotesAreNeverReminded() {
    Program p;
    p.writeNotes({{today(9, 0, 0), QStringLiteral("deleted"), QStringLiteral("x")}});
    p.start();
    // Everything cleared and saved, then a new note added but not saved.
    p.acts << [&](QDialog&) {
        // Cleared and saved: the note due at 9:00, already past, is gone from the file and the
        // lists.
        p.nb().ImgBtn4Click();
        p.nb().SaveBtnClick();
    };
    p.f().ImgBtn4Click();
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        p.fake.dialogs.answers = {true};
        p.nb().ImgBtn1Click();
    } << [&](QDialog&) {
        p.type(QStringLiteral("new"), QStringLiteral("c"), kToday.addDays(1), 9, 0, 0);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    QCOMPARE(p.store().recordCount(), 1);
    p.arm();
    // The store holds one unsaved note and the lists none; the box stays ticked, so this does not
    // count as an empty notebook.
    p.f().Timer2Timer();
    QVERIFY(!p.sh().isVisible());
    QVERIFY(p.f().NoteCbk->isChecked());
}

void TestNotesForms::unreadableDueTextIsPassedOver() {
    Program p;
    // A year of five digits is written but does not read back.
    p.writeNotes(
        {{QDateTime(QDate(2026, 1, 1), QTime(8, 0, 0)), QStringLiteral("due"), QStringLiteral("a")},
         {QDateTime(QDate(10000, 1, 1), QTime(8, 0, 0)), QStringLiteral("far"),
          QStringLiteral("b")}});
    p.start();
    // The due text keeps all five year digits, but its parsed value is empty.
    QCOMPARE(p.notebook().reminders().NoteDueList[1], QStringLiteral("10000/01/01 08:00:00"));
    QVERIFY(!p.notebook().reminders().NoteDueValues[1]);
    p.arm();
    p.f().Timer2Timer();
    // The readable note is shown; the far one is skipped without an error.
    QCOMPARE(p.sh().Label2->text(), QStringLiteral("due"));
    // Alone, it is passed over quietly at every tick.
    p.store().moveTo(0);
    p.store().remove();
    // The readable note removed and saved, the far one is left alone in the lists.
    p.nb().SaveBtnClick();
    p.arm();
    for (int i = 0; i < 3; ++i) {
        // The fake clock moves a second before each of three ticks; the check stays armed and
        // nothing is shown or reported.
        p.fake.clock.advanceMs(1000);
        p.f().Timer2Timer();
    }
    QVERIFY(p.f().NoteCbk->isChecked());
    QVERIFY(p.fake.dialogs.shown.isEmpty());
}

void TestNotesForms::notebookButtonReloadsAndDisarms() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    p.arm();
    p.store().moveTo(2);
    p.store().remove(); // unsaved, dropped by the reload
    bool visible = false;
    int rows = 0;
    bool armedWhileOpen = true;
    p.acts << [&](QDialog& window) {
        visible = window.isVisible() && &window == &p.nb();
        rows = p.store().recordCount();
        // Read inside the act: by the time the notebook shows, both the box and the armed flag are
        // already cleared.
        armedWhileOpen = p.f().NoteCbk->isChecked() || p.f().NoteAlertArmed;
    };
    p.f().ImgBtn4->click();
    QCOMPARE(p.modalRuns, 1);
    QVERIFY(visible);
    QCOMPARE(rows, 3);
    QVERIFY(!armedWhileOpen);
    QVERIFY(!p.f().NoteCbk->isChecked());
    QVERIFY(!p.nb().isVisible());
    // After the run the cursor is on the first record.
    QCOMPARE(p.store().recNo(), 0);

    // With the file gone, the notebook opens empty instead of failing.
    QVERIFY(QFile::remove(p.path()));
    p.acts << [&](QDialog&) { rows = p.store().recordCount(); };
    p.f().ImgBtn4->click();
    QCOMPARE(p.modalRuns, 2);
    QCOMPARE(rows, 0);
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    // Opening the notebook does not create the file.
    QVERIFY(!QFileInfo::exists(p.path()));
}

void TestNotesForms::reminderWindow() {
    Program p;
    p.start();
    TNoteShForm& sh = p.sh();
    QCOMPARE(sh.windowTitle(), QStringLiteral("提醒事項"));
    QCOMPARE(sh.size(), QSize(313, 304));
    QCOMPARE(sh.minimumSize(), sh.maximumSize());
    // Frameless, so SkinForm1 draws the caption instead.
    QVERIFY(sh.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(sh.SkinForm1->caption(), QStringLiteral("提醒事項"));
    // The labels keep their placeholder texts until a note is shown.
    QCOMPARE(sh.Label1->text(), QStringLiteral("Label1"));
    QCOMPARE(sh.Label2->text(), QStringLiteral("Label2"));
    QCOMPARE(sh.Label1->width(), 289);
    QVERIFY(sh.Label1->font().bold());
    QCOMPARE(sh.Label1->font().pixelSize(), 11);
    QVERIFY(sh.NoteMemo1->isReadOnly());
    QCOMPARE(sh.NoteMemo1->size(), QSize(297, 185));
    QCOMPARE(sh.NoteMemo1->font().pixelSize(), 16);
    QCOMPARE(sh.NoteMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(sh.SkinButton1->text(), QStringLiteral("離開"));
    QCOMPARE(sh.SkinButton1->size(), QSize(80, 27));

    // Shown without waiting; shown again, it stays where it is.
    sh.showNote(QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("c"));
    QVERIFY(sh.isVisible());
    sh.move(sh.pos() + QPoint(5, 5));
    const QPoint moved = sh.pos();
    sh.showNote(QStringLiteral("d2"), QStringLiteral("t2"), QStringLiteral("c2"));
    QCOMPARE(sh.pos(), moved);
    QCOMPARE(sh.Label1->text(), QStringLiteral("d2"));
    sh.SkinButton1Click();
    QVERIFY(!sh.isVisible());
    // The reminder is not modal: no modal run is counted.
    QCOMPARE(p.modalRuns, 0);

    // From the keyboard: 離開 has the focus, marked, and Enter leaves.
    sh.showNote(QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("c"));
    sh.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sh));
    QCOMPARE(QApplication::focusWidget(), sh.SkinButton1);
    // An image of the button while it has the focus, compared with one taken after the focus
    // moves, shows the focus is drawn.
    const QImage focused = sh.SkinButton1->grab().toImage();
    sh.NoteMemo1->setFocus();
    QVERIFY(sh.SkinButton1->grab().toImage() != focused);
    sh.SkinButton1->setFocus();
    QTest::keyClick(sh.SkinButton1, Qt::Key_Return);
    QVERIFY(!sh.isVisible());
}

void TestNotesForms::unsavedWorkOutlivesTheSession() {
    Program p;
    p.writeNotes(kThree);
    p.start();
    // The log of unsaved work, expected gone after the next start.
    const QString log = p.fake.file(Names::unsavedLogFile);
    // A note added, and the playlist changed, neither saved: the program
    // ends the session from its own shut-down dialog meanwhile.
    p.acts << [&](QDialog&) {
        p.nb().NoteAddClick();
        // The shut-down dialog runs while the notebook holds the unsaved note; lastMayEndSession
        // says the session was allowed to end.
        p.f().ShutDownDialog1->Execute();
        QVERIFY(p.fake.shutdownPrompt.lastMayEndSession());
    } << [&](QDialog&) {
        p.type(QStringLiteral("新"), QStringLiteral("c"), kToday.addDays(1), 8, 0, 0);
        p.page().btnSaveClick();
    };
    p.f().ImgBtn4Click();
    NoteStore saved;
    // No save button was pressed, so the four notes on file were written during the shut-down.
    saved.load(p.path());
    QCOMPARE(saved.recordCount(), 4);
    p.acts << [&](QDialog&) {
        // The file the dialog opened by N1Click will return, adding one track.
        p.fake.dialogs.chosenFiles = {QStringLiteral("/m/a.mp3")};
        p.windows->mlistForm().N1Click();
        p.f().ShutDownDialog1->Execute();
        QVERIFY(p.fake.shutdownPrompt.lastMayEndSession());
    };
    p.f().ImgBtn3Click();
    QFile list(p.fake.file(Names::playlistFile));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The playlist was written too, in its own line format.
    QCOMPARE(list.readAll(), QByteArray("$/m/a.mp3;\r\n"));
    // Left without a save, neither window holds anything pending.
    p.f().ShutDownDialog1->Execute();
    QVERIFY(p.fake.shutdownPrompt.lastMayEndSession());
    // deliver lets the pending events run; no notice appears in this session.
    p.deliver();
    QVERIFY(p.fake.dialogs.notices().isEmpty());

    // The next start says what was saved, naming the files.
    p.windows.reset();
    p.fake.dialogs.clear();
    p.start();
    const QStringList notices = p.fake.dialogs.notices();
    QCOMPARE(notices.size(), 1);
    // unsavedWasSaved with an empty argument gives the fixed opening of that notice.
    QVERIFY2(notices[0].startsWith(Texts::unsavedWasSaved().arg(QString())),
             qPrintable(notices[0]));
    QVERIFY(notices[0].contains(Texts::savedNotes().arg(p.path())));
    QVERIFY(notices[0].contains(Texts::savedPlaylist().arg(p.fake.file(Names::playlistFile))));
    QVERIFY(!QFileInfo::exists(log));
}

void TestNotesForms::keyboardInTheNoteWindows() {
    Program p;
    p.writeNotes({{today(18, 0, 0), QStringLiteral("t"), QStringLiteral("c")}});
    p.start();
    TabWalk notebook;
    TabWalk entry;
    bool entryStartsInTitle[2] = {};
    QString typed;
    bool entryClosed = false;
    bool notebookClosed = false;
    p.acts << [&](QDialog& window) {
        QVERIFY(activate(window));
        p.nb().NoteGrid1->setFocus();
        // The walk starts from the grid, so the list of stops begins there.
        notebook = walkTabs();
        // "新增" from the keyboard, twice.
        for (int i = 0; i < 2; ++i) {
            p.nb().ImgBtn1->setFocus();
            // Space on ImgBtn1 opens the entry dialog; the second and third acts run for these two
            // openings.
            QTest::keyClick(p.nb().ImgBtn1, Qt::Key_Space);
            QVERIFY(activate(window));
        }
        // Escape closes the notebook from whatever widget holds the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        notebookClosed = !window.isVisible();
    } << [&](QDialog& window) {
        QVERIFY(activate(window));
        entryStartsInTitle[0] = QApplication::focusWidget() == p.page().edtTitle;
        entry = walkTabs();
        // Left from the save button, by Escape.
        p.page().btnSave->setFocus();
        // Escape from the save button closes the entry dialog without saving.
        QTest::keyClick(p.page().btnSave, Qt::Key_Escape);
        entryClosed = !window.isVisible();
    } << [&](QDialog& window) {
        // Opened again: typing goes to the title.
        QVERIFY(activate(window));
        entryStartsInTitle[1] = QApplication::focusWidget() == p.page().edtTitle;
        // keyClicks sends to whatever has the focus, so text landing in the title shows where the
        // focus started.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        typed = p.page().edtTitle->text();
    };
    p.f().ImgBtn4->click();
    // In the order the controls stand; each marked while it has the focus.
    QCOMPARE(notebook.stops.join(u' '), QStringList({"NoteGrid1", "ImgBtn1", "ImgBtn3", "ImgBtn5",
                                                     "ImgBtn4", "SaveBtn", "ImgBtn2"})
                                            .join(u' '));
    QCOMPARE(notebook.unmarked.join(u' '), QString());
    QVERIFY(entryStartsInTitle[0] && entryStartsInTitle[1]);
    QCOMPARE(entry.stops.join(u' '),
             QStringList({"edtTitle", "DateTimePicker1", "Edit1", "UpDown1", "Edit2", "UpDown2",
                          "Edit3", "UpDown3", "mmoContent", "btnSave"})
                 .join(u' '));
    QCOMPARE(entry.unmarked.join(u' '), QString());
    QCOMPARE(typed, QStringLiteral("abc"));
    QVERIFY(entryClosed);
    QVERIFY(notebookClosed);

    // 提醒事項: the memo, then 離開; Escape closes it.
    TNoteShForm& sh = p.sh();
    sh.showNote(QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("c"));
    QVERIFY(activate(sh));
    sh.NoteMemo1->setFocus();
    const TabWalk reminder = walkTabs();
    QCOMPARE(reminder.stops.join(u' '), QStringList({"NoteMemo1", "SkinButton1"}).join(u' '));
    QCOMPARE(reminder.unmarked.join(u' '), QString());
    // Escape in the memo closes the reminder window.
    QTest::keyClick(sh.NoteMemo1, Qt::Key_Escape);
    QVERIFY(!sh.isVisible());
}

QTEST_MAIN(TestNotesForms)
#include "tst_notes_forms.moc"
