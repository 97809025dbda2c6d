// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePlatform.h"
#include "FileFixtures.h"
#include "Keyboard.h"
#include "ModalActs.h"
#include "app/AppWindows.h"
#include "app/ui/Unit1.h"
#include "core/FileName.h"
#include "core/Texts.h"
#include "core/Trimming.h"
#include "music/Drives.h"
#include "music/FileListModel.h"
#include "music/FolderListing.h"
#include "music/FolderTreeModel.h"
#include "music/PlaylistFile.h"
#include "music/ui/DirTree.h"
#include "music/ui/FileList.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"
#include "platform/SecondTimer.h"
#include "widgets/ImgBtn.h"
#include "widgets/SkinForm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>
#include <QtTest>

namespace {

// Every window of the program over fake services. Windows opened modally are
// handed, in order, to `acts`; a window left with no act is closed as by its
// close box.
struct Program {
    // Sets up the fake platform before any window exists. The modal driver logs the object name of
    // every modally opened window into `opened`, then hands that window to the next act. A
    // user-dirs.dirs file under a private .config folder names musicFolder() as the music folder.
    // XDG_CONFIG_HOME then points the desktop lookup at that file, so the import window's starting
    // folder is under the test's own directory.
    Program() {
        // The driver keeps `this`, so a Program must stay where it was built; it is used only as a
        // local in each test.
        fake.modal.driver = [this](QDialog& window) {
            opened << window.objectName();
            actModally(window, acts);
        };
        // The user's music folder, as the desktop names it, is appDir()/Music
        // (while it exists; the home folder else).
        const QString config = fake.dir.filePath(QStringLiteral(".config"));
        QDir().mkpath(config);
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        // If the file cannot be opened, nothing is written, but the variable below is still set.
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_MUSIC_DIR=\"" + QFile::encodeName(musicFolder()) + "\"\n");
        // The environment is shared by the whole process. When two Programs are alive at once, as
        // p and q are in one test, the later constructor's value is the one in force, and the
        // first destructor to run unsets it for both.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    // Members are destroyed after this body, in reverse order: `windows` goes before `fake`, so
    // the tree is removed while the windows still exist.
    ~Program() {
        qunsetenv("XDG_CONFIG_HOME");
        // Before the windows go: names of any bytes are left behind otherwise.
        removeTree(fake.dir.path());
    }

    // Must run before f(), ed() or dir(), because they dereference `windows`. Tests that prepare
    // files on disk do so before this call, so the windows are built over those files.
    void start() {
        windows = std::make_unique<AppWindows>(fake.platform());
        // Timer2 on the main form is disabled here, before any test step runs.
        f().Timer2->setEnabled(false);
        // Messages recorded while the windows were being built are dropped, so later checks count
        // only messages caused by the test's own actions.
        fake.dialogs.clear();
    }
    // f(), ed() and dir() return references into `windows` and are valid only after start().
    TForm1& f() { return windows->form1(); }
    TMListForm& ed() { return windows->mlistForm(); }
    TLoadDirForm& dir() { return windows->loadDirForm(); }
    // This is the playlist path that the editor both reads when it opens and writes on save.
    QString list() const { return fake.file(QStringLiteral("Mlist.txt")); }
    // AppDir as the tree gives it back.
    QString appDir() const { return fake.dir.path(); }
    // This folder may not exist; tests that need it create it with makeTree.
    QString musicFolder() const { return appDir() + QStringLiteral("/Music"); }
    // "確定" in the open import window, as a user would press it; waits for
    // its answer: the window closed, or a message while it stays open.
    void pressOk() {
        // The count is taken before the click, so only a message that is new after the click can
        // end the wait below.
        const qsizetype messages = fake.dialogs.shown.size();
        dir().SkinButton1->click();
        // QTRY_VERIFY keeps the event loop running until the condition holds or the wait times
        // out. This lets listings that are still in flight arrive.
        QTRY_VERIFY(!dir().isVisible() || fake.dialogs.shown.size() > messages);
        // Whichever way the wait ended, the window must have left its waiting state, for example
        // after an earlier click that is now answered.
        QVERIFY(!dir().waiting());
    }
    // The import window reads its folders from `source` from now on.
    void readThrough(const std::shared_ptr<FolderListing::Source>& source,
                     const std::shared_ptr<WorkCount>& work = nullptr) {
        // Both models are given the same source and the same optional counter, so the tree and the
        // list read through the same stalled or counted source.
        dir().DirTree1->setFolderModel(new FolderTreeModel(source, &Drives::list, work));
        dir().FileList1->setFileModel(new FileListModel(source, work));
    }
    // Opens the editor from the main window, as its button does.
    void openEditor() { f().ImgBtn3->click(); }
    // In the open import window: moves the tree to `folder` and waits until
    // its files are listed.
    void moveTo(const QString& folder) {
        // selectPath can finish later, so the wait covers both the tree reaching the folder and
        // the list finishing its read. A folder that does not exist never becomes the selected
        // path, so this helper times out for one.
        dir().DirTree1->selectPath(folder);
        QTRY_COMPARE(dir().DirTree1->selectedPath(), folder);
        QTRY_VERIFY(!dir().FileList1->busy());
    }

    // Declared first, so it is destroyed last, after the windows that were built over it.
    FakePlatform fake;
    // Null until start().
    std::unique_ptr<AppWindows> windows;
    // The queue of acts, consumed one per modal opening in the order the windows open.
    QList<std::function<void(QDialog&)>> acts;
    // Object names of the modally opened windows, in the order they were opened.
    QStringList opened;
};

// Relative paths; a trailing slash makes a folder. Under music, only a.mp3, B.wma and c.MP3 are
// listed, in that order: the mask matches without regard to case, d.txt does not match, and the
// hidden .e.mp3 is left out. The folder called empty holds no music.
const QStringList kMusicFolder = {"music/c.MP3",  "music/a.mp3", "music/B.wma",    "music/d.txt",
                                  "music/.e.mp3", "empty/",      "empty/notes.txt"};
} // namespace

// Each slot builds its own Program, so no files, windows or queued acts carry over from one test
// to the next.
class TestMusicForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsAndControls();
    void openingCreatesAMissingFile();
    void openingAFileThatCannotBeRead();
    void editAndSave();
    void clearThenSaveOrLeave();
    void unsavedChangesAreGone();
    void addOneFile_data();
    void addOneFile();
    void menuRunsTheHandlers();
    void failedSaveKeepsEditorAndFile_data();
    void failedSaveKeepsEditorAndFile();
    void importStartsInTheMusicFolderThenWhereItWasLeft();
    void importAFolder();
    void importTwiceAppendsTwice();
    void emptyFolderKeepsTheWindowOpen();
    void importGoesToTheNearestExistingParent();
    void importIsNotHeldUpByADeadMount();
    void okWaitsForTheListing();
    void namesKeepTheirBytesIntoThePlaylist();
    void namesThePlaylistCannotHold();
    void addRefuses_data();
    void addRefuses();
    void filesGoneSinceTheListing();
    void folderThatCannotBeRead();
    void selectedFolderNameInView();
    void importWindowGrows();
    void keyboard();
};

// Checks the designed look of both windows without showing either of them.
void TestMusicForms::windowsAndControls() {
    Program p;
    p.start();
    TMListForm& ed = p.ed();
    QCOMPARE(ed.objectName(), QStringLiteral("MListForm"));
    QCOMPARE(ed.windowTitle(), QStringLiteral("音樂清單"));
    QCOMPARE(ed.size(), QSize(356, 360));
    // Equal minimum and maximum sizes mean the editor cannot be resized.
    QCOMPARE(ed.minimumSize(), ed.maximumSize());
    QVERIFY(!(ed.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(ed.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(ed.palette().color(QPalette::Window), QColor(0xfb, 0xfb, 0xfb));
    QCOMPARE(ed.font().pixelSize(), 11);
    QCOMPARE(ed.ListBox1->size(), QSize(329, 305));
    QCOMPARE(ed.ListBox1->palette().color(QPalette::Base), QColor(0xe5, 0xf4, 0xff));
    QCOMPARE(ed.ListBox1->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x80));
    QCOMPARE(ed.ListBox1->font().pixelSize(), 11);
    QCOMPARE(ed.ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!ed.ListBox1->isSortingEnabled());
    ed.ListBox1->addItems({"/b.mp3", "/a.mp3"});
    // A row is 13 px high with the 11 px font.
    QCOMPARE(ed.ListBox1->sizeHintForRow(0), 13);
    // items() returns the rows in list order. Sorting is off, so "/b.mp3" stays ahead of "/a.mp3".
    QCOMPARE(ed.items(), QStringList({"/b.mp3", "/a.mp3"}));
    ed.ListBox1->clear();

    // The buttons, captions, picture indexes and sizes are parallel lists compared index by index.
    // Each button must sit below the list and to the right of the button before it.
    const QList<ImgBtn*> buttons = {ed.LoadBtn, ed.ClearBtn, ed.SaveBtn, ed.ImgBtn1};
    const QStringList captions = {"讀入目錄", "清除清單", "儲存離開", "離開"};
    const QList<int> pictures = {2, 8, 0, 4};
    const QList<QSize> sizes = {{81, 25}, {73, 25}, {73, 25}, {67, 25}};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        QCOMPARE(buttons[i]->imageIndex(), pictures[i]);
        QCOMPARE(buttons[i]->size(), sizes[i]);
        QCOMPARE(buttons[i]->face(), QColor(0xf4, 0xf4, 0xfb));
        QVERIFY(buttons[i]->y() > ed.ListBox1->geometry().bottom());
        if (i > 0)
            QVERIFY(buttons[i]->x() > buttons[i - 1]->geometry().right());
    }
    QCOMPARE(ed.ImageList1.count(), 16);
    QCOMPARE(ed.ImageList1.size(), QSize(16, 16));
    // The icon's index goes into the failure message, so a failing check names the icon that is
    // missing.
    for (int i = 0; i < 16; ++i)
        QVERIFY2(!ed.ImageList1.icon(i).isNull(), qPrintable(QString::number(i)));
    const QList<QAction*> items = ed.PopupMenu1->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("N1"));
    QCOMPARE(items[0]->text(), QStringLiteral("增加"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("N2"));
    QCOMPARE(items[1]->text(), QStringLiteral("移除"));

    TLoadDirForm& dir = p.dir();
    QCOMPARE(dir.objectName(), QStringLiteral("LoadDirForm"));
    QCOMPARE(dir.windowTitle(), QStringLiteral("讀入目錄"));
    QCOMPARE(dir.size(), QSize(479, 350));
    QCOMPARE(dir.minimumSize(), QSize(479, 350));
    QVERIFY(dir.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dir.palette().color(QPalette::Window), QColor(0xe7, 0xe7, 0xe7));
    QCOMPARE(dir.SkinForm1->skin(), SkinForm::Graphite);
    QCOMPARE(dir.SkinForm1->buttons(), SkinForm::Buttons(SkinForm::Close));
    QCOMPARE(dir.SkinForm1->caption(), QStringLiteral("讀入目錄"));
    QVERIFY(dir.SkinForm1->font().bold());
    QCOMPARE(dir.DirTree1->size(), QSize(153, 273));
    QCOMPARE(dir.DirTree1->indentation(), 19);
    QCOMPARE(dir.DirTree1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The inactive highlight equals the active one, so the selected folder stays marked when the
    // tree loses focus.
    QCOMPARE(dir.DirTree1->palette().color(QPalette::Inactive, QPalette::Highlight),
             dir.DirTree1->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(dir.FileList1->size(), QSize(289, 273));
    QVERIFY(dir.FileList1->x() > dir.DirTree1->geometry().right());
    QCOMPARE(dir.FileList1->mask(), QStringLiteral("*.mp3;*.wma"));
    QCOMPARE(dir.FileList1->itemHeight(), 18);
    QCOMPARE(dir.FileList1->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(dir.FileList1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(dir.SkinButton1->text(), QStringLiteral("確定"));
    QCOMPARE(dir.SkinButton2->text(), QStringLiteral("取消"));
    QCOMPARE(dir.SkinButton1->size(), QSize(80, 27));
    QCOMPARE(dir.SkinButton2->size(), QSize(80, 27));
    QVERIFY(dir.SkinButton2->x() > dir.SkinButton1->geometry().right());
    QVERIFY(dir.SkinButton1->y() > dir.FileList1->geometry().bottom());

    // Created once, hidden until used.
    QVERIFY(!ed.isVisible());
    QVERIFY(!dir.isVisible());
}

void TestMusicForms::openingCreatesAMissingFile() {
    Program p;
    p.start();
    QStringList shown;
    QPoint centre;
    // The act runs while the window is shown modally, which is why the rows and the frame centre
    // are read inside it.
    p.acts << [&](QDialog& window) {
        shown = p.ed().items();
        centre = window.frameGeometry().center();
    };
    p.openEditor();
    QCOMPARE(p.opened, QStringList{"MListForm"});
    QVERIFY(shown.isEmpty());
    // Centred on the screen, give or take its frame.
    QVERIFY((centre - p.ed().screen()->availableGeometry().center()).manhattanLength() <= 4);
    QVERIFY(QFileInfo(p.list()).isFile());
    // The created file is empty: zero bytes, not even a line break.
    QCOMPARE(readBytes(p.list()), QByteArray());
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    // Left with "離開": still zero bytes, which the alarm takes for no list.
    p.acts << [&](QDialog&) { p.ed().ImgBtn1->click(); };
    p.openEditor();
    QCOMPARE(readBytes(p.list()), QByteArray());
    QStringList playList;
    QVERIFY(!ReadPlayList(p.list(), playList));
}

void TestMusicForms::openingAFileThatCannotBeRead() {
    Program p;
    p.start();
    // A folder named Mlist.txt takes the file's place. The editor then opens no window, shows one
    // error naming the path, and leaves the folder as it is.
    QVERIFY(QDir(p.appDir()).mkdir(QStringLiteral("Mlist.txt")));
    p.openEditor();
    QVERIFY(p.opened.isEmpty());
    QCOMPARE(p.fake.dialogs.errors(), QStringList{"無法開啟檔案 " + p.list() + "."});
    QVERIFY(QFileInfo(p.list()).isDir());

    // A folder where the file would be created.
    Program q;
    // The fake application folder itself is removed before start, so creating Mlist.txt fails and
    // the error names creation instead of opening.
    q.fake.dir.remove();
    q.start();
    q.openEditor();
    QVERIFY(q.opened.isEmpty());
    QCOMPARE(q.fake.dialogs.errors(), QStringList{"無法建立檔案 " + q.list() + "."});
}

void TestMusicForms::editAndSave() {
    Program p;
    // Only text between a `$` and the next `;` is an entry, and what follows the `;` is ignored.
    // For example, "  $ /m/ spaced .mp3 ;comment" reads as " /m/ spaced .mp3 ". "$ ;" gives a
    // blank entry, which is dropped. A `$` inside an entry, as in "/m/$5.wma", is part of the
    // name. A line ending in "\n" alone is read too.
    writeBytes(p.list(), "$/m/a.mp3;\r\n"
                         "rubbish without marks\r\n"
                         "  $ /m/ spaced .mp3 ;comment\r\n"
                         "$ ;\r\n"
                         "$/m/a.mp3;\r\n"
                         "$/m/$5.wma;\n");
    p.start();
    QStringList atOpening;
    QStringList afterRemovingNothing;
    QStringList afterRemovingOne;
    p.acts << [&](QDialog& window) {
        atOpening = p.ed().items();
        // With no row selected, removing does nothing.
        p.ed().ListBox1->clearSelection();
        p.ed().N2Click();
        afterRemovingNothing = p.ed().items();
        // Row 3 is "/m/$5.wma", the last of the four entries read.
        p.ed().ListBox1->setCurrentRow(3);
        p.ed().N2Click();
        afterRemovingOne = p.ed().items();
        // Each N1Click adds the next chosen name, so the two calls append "/m/新 歌.wma" and then
        // "/m/a.mp3".
        p.fake.dialogs.chosenFiles = {"/m/新 歌.wma", "/m/a.mp3"};
        p.ed().N1Click();
        p.ed().N1Click();
        // Saving writes the list and closes the window, which the next line checks.
        p.ed().SaveBtn->click();
        QVERIFY(!window.isVisible());
    };
    p.openEditor();
    QCOMPARE(atOpening, QStringList({"/m/a.mp3", " /m/ spaced .mp3 ", "/m/a.mp3", "/m/$5.wma"}));
    QCOMPARE(afterRemovingNothing, atOpening);
    QCOMPARE(afterRemovingOne, QStringList({"/m/a.mp3", " /m/ spaced .mp3 ", "/m/a.mp3"}));
    // Lines without entries are gone; duplicates and spaces at the ends stay.
    QCOMPARE(readBytes(p.list()), QByteArray("$/m/a.mp3;\r\n"
                                             "$ /m/ spaced .mp3 ;\r\n"
                                             "$/m/a.mp3;\r\n"
                                             "$/m/新 歌.wma;\r\n"
                                             "$/m/a.mp3;\r\n"));
    QVERIFY(p.fake.dialogs.errors().isEmpty());
    // The alarm and the editor read back the same list, in order.
    const QStringList saved = {"/m/a.mp3", " /m/ spaced .mp3 ", "/m/a.mp3", "/m/新 歌.wma",
                               "/m/a.mp3"};
    QStringList playList;
    QVERIFY(ReadPlayList(p.list(), playList));
    QCOMPARE(playList, saved);
    QStringList reopened;
    p.acts << [&](QDialog&) { reopened = p.ed().items(); };
    p.openEditor();
    QCOMPARE(reopened, saved);
}

// Clearing changes only the rows on screen. Leaving without saving keeps the file's two entries,
// while saving an empty list truncates the file to zero bytes but keeps the file.
void TestMusicForms::clearThenSaveOrLeave() {
    Program p;
    const QByteArray two = "$/m/a.mp3;\r\n$/m/b.mp3;\r\n";
    writeBytes(p.list(), two);
    p.start();
    p.acts << [&](QDialog&) {
        p.ed().ClearBtn->click();
        QVERIFY(p.ed().items().isEmpty());
        p.ed().ImgBtn1->click();
    };
    p.openEditor();
    QCOMPARE(readBytes(p.list()), two);
    QStringList reopened;
    p.acts << [&](QDialog&) {
        reopened = p.ed().items();
        // Calling the handlers directly has the same effect as clicking the buttons.
        p.ed().ClearBtnClick();
        p.ed().SaveBtnClick();
    };
    p.openEditor();
    QCOMPARE(reopened, QStringList({"/m/a.mp3", "/m/b.mp3"}));
    QCOMPARE(readBytes(p.list()), QByteArray());
    QVERIFY(QFileInfo(p.list()).isFile());
}

// Rows added and then dropped by closing the window are not in the file; reopening the editor
// reloads the list from the file.
void TestMusicForms::unsavedChangesAreGone() {
    Program p;
    writeBytes(p.list(), "$/m/a.mp3;\r\n");
    p.start();
    p.acts << [&](QDialog& window) {
        p.ed().ListBox1->addItem(QStringLiteral("/m/unsaved.mp3"));
        // Closed by its close box.
        window.close();
    };
    p.openEditor();
    QStringList reopened;
    p.acts << [&](QDialog&) { reopened = p.ed().items(); };
    p.openEditor();
    QCOMPARE(reopened, QStringList{"/m/a.mp3"});
    QCOMPARE(readBytes(p.list()), QByteArray("$/m/a.mp3;\r\n"));
}

void TestMusicForms::addOneFile_data() {
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addColumn<QStringList>("items");
    // A name is added as given: it is not checked against the disk, not deduplicated, and leading
    // or trailing spaces and tabs are not trimmed. Only a name made entirely of blanks is refused.
    QTest::newRow("a file") << "/m/b.mp3" << QStringList{"/m/a.mp3", "/m/b.mp3"};
    QTest::newRow("a typed name of no file")
        << "/m/none.wma" << QStringList{"/m/a.mp3", "/m/none.wma"};
    QTest::newRow("the same file again") << "/m/a.mp3" << QStringList{"/m/a.mp3", "/m/a.mp3"};
    QTest::newRow("spaces kept") << " /m/b.mp3\t" << QStringList{"/m/a.mp3", " /m/b.mp3\t"};
    QTest::newRow("blank") << " \t " << QStringList{"/m/a.mp3"};
    QTest::newRow("cancelled") << "" << QStringList{"/m/a.mp3"};
}

void TestMusicForms::addOneFile() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, items);
    Program p;
    p.start();
    p.ed().ListBox1->addItem(QStringLiteral("/m/a.mp3"));
    // A stale name is set here so the check at the end can see whether the add cleared it.
    p.ed().OpenDialog1.FileName = QStringLiteral("/stale.mp3");
    // An empty `chosen` leaves chosenFiles unset, which this test treats as a cancelled dialog.
    if (!chosen.isEmpty())
        p.fake.dialogs.chosenFiles = {chosen};
    p.ed().N1->trigger();
    QCOMPARE(p.ed().items(), items);
    // The open dialog must be called once, with this filter text and OpenFileNames::Any.
    QCOMPARE(p.fake.dialogs.texts(FakeDialogs::Kind::OpenFile),
             QStringList{"*.mp3,*.wma|*.mp3;*.wma"});
    QCOMPARE(p.fake.dialogs.openFileNames, QList<OpenFileNames>{OpenFileNames::Any});
    // After a real name is added, FileName must be empty. For a blank or cancelled choice, the
    // name may remain.
    QVERIFY(p.ed().OpenDialog1.FileName.isEmpty() || isBlank(chosen));
    QVERIFY(p.fake.dialogs.errors().isEmpty());
}

// A right click on the list opens PopupMenu1. Its two actions run the add and remove handlers.
void TestMusicForms::menuRunsTheHandlers() {
    Program p;
    p.start();
    // A right click anywhere, the list included, opens the menu.
    p.ed().show();
    QWidget* viewport = p.ed().ListBox1->viewport();
    // The event is built by hand at (20, 20) in viewport coordinates, with the matching global
    // position where the menu appears.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                            viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &click);
    QVERIFY(p.ed().PopupMenu1->isVisible());
    p.ed().PopupMenu1->hide();
    p.ed().hide();

    p.fake.dialogs.chosenFiles = {"/m/a.mp3"};
    p.ed().N1->trigger();
    QCOMPARE(p.ed().items(), QStringList{"/m/a.mp3"});
    p.ed().ListBox1->setCurrentRow(0);
    p.ed().N2->trigger();
    QVERIFY(p.ed().items().isEmpty());
}

void TestMusicForms::failedSaveKeepsEditorAndFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the disk fills up mid-write") << "full";
    QTest::newRow("a folder in the file's place") << "folder";
}

void TestMusicForms::failedSaveKeepsEditorAndFile() {
    QFETCH(QString, how);
    Program p;
    const QByteArray before = "$/m/first.mp3;\r\n$/m/second.mp3;\r\n";
    writeBytes(p.list(), before);
    p.start();
    // Forty long entries, so the save has far more to write than a short list.
    const QStringList longList(40, QStringLiteral("/home/me/Music/a long folder name/track.mp3"));
    bool openAfter = false;
    QStringList itemsAfter;
    p.acts << [&](QDialog& window) {
        p.ed().ListBox1->clear();
        p.ed().ListBox1->addItems(longList);
        if (how == u"full") {
            onAFullDisk(200, [&] { p.ed().SaveBtn->click(); });
        } else {
            // The folder case replaces the file with a folder while the editor is open, so the
            // save cannot create the file.
            QVERIFY(QFile::remove(p.list()));
            QVERIFY(QDir(p.appDir()).mkdir(QStringLiteral("Mlist.txt")));
            p.ed().SaveBtn->click();
            // The folder is removed and the old bytes are restored after the click, so the final
            // check sees that the failed save changed nothing it could reach.
            QVERIFY(QDir(p.appDir()).rmdir(QStringLiteral("Mlist.txt")));
            writeBytes(p.list(), before);
        }
        openAfter = window.isVisible();
        itemsAfter = p.ed().items();
    };
    p.openEditor();
    // Both ways of failing report the same creation error, naming the path.
    QCOMPARE(p.fake.dialogs.errors(), QStringList{"無法建立檔案 " + p.list() + "."});
    QVERIFY(openAfter);
    QCOMPARE(itemsAfter, longList);
    QCOMPARE(readBytes(p.list()), before);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(p.appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Mlist.txt"});
}

void TestMusicForms::importStartsInTheMusicFolderThenWhereItWasLeft() {
    Program p;
    // z.wma, song.mp3 and notes.txt are files; "old" is a subfolder holding x.mp3.
    QVERIFY(makeTree(p.musicFolder(), {"z.wma", "song.mp3", "notes.txt", "old/x.mp3"}));
    p.start();
    QString selected;
    QStringList listed;
    bool folderSelected = false;
    QPoint centre;
    // The editor's act clicks LoadBtn twice. Each click opens the import window modally, and the
    // second and third acts handle those two openings in turn.
    p.acts << [&](QDialog&) {
        p.ed().LoadBtn->click();
        p.ed().LoadBtn->click();
    } << [&](QDialog& window) {
        centre = window.frameGeometry().center();
        // The first opening lands on the folder named as the desktop's music folder in the
        // constructor.
        QTRY_COMPARE(p.dir().DirTree1->selectedPath(), p.musicFolder());
        QTRY_VERIFY(!p.dir().FileList1->busy());
        selected = p.dir().DirTree1->selectedPath();
        listed = p.dir().FileList1->entries();
        const QModelIndex current = p.dir().DirTree1->currentIndex();
        // The current index is also selected, so the starting folder is shown highlighted.
        folderSelected = p.dir().DirTree1->selectionModel()->isSelected(current);
        // Left on another folder, by "取消".
        p.moveTo(p.musicFolder() + "/old");
        p.dir().SkinButton2->click();
    } << [&](QDialog&) {
        // The second opening starts where the first was left, even though it was left by 取消.
        QTRY_COMPARE(p.dir().DirTree1->selectedPath(), p.musicFolder() + "/old");
    };
    p.openEditor();
    QCOMPARE(p.opened, QStringList({"MListForm", "LoadDirForm", "LoadDirForm"}));
    QCOMPARE(selected, p.musicFolder());
    // Only names matching the mask are listed, sorted by name; notes.txt and the folder "old" are
    // not.
    QCOMPARE(listed, QStringList({"song.mp3", "z.wma"}));
    QVERIFY(folderSelected);
    QVERIFY((centre - p.dir().screen()->availableGeometry().center()).manhattanLength() <= 2);
}

void TestMusicForms::importAFolder() {
    Program p;
    // The tree is built directly in appDir, so the folder used here is appDir/music in lower case,
    // not musicFolder(), and moveTo picks it explicitly.
    QVERIFY(makeTree(p.appDir(), kMusicFolder));
    writeBytes(p.list(), "$/m/old.mp3;\r\n");
    p.start();
    const QString music = p.appDir() + "/music";
    QStringList listed;
    QStringList afterImport;
    bool importOpenAfter = true;
    p.acts << [&](QDialog&) {
        // LoadBtnClick runs the import window modally and returns only after it closes, so the
        // rows read next already hold the import.
        p.ed().LoadBtnClick();
        afterImport = p.ed().items();
        // Nothing is written until "儲存離開".
        QCOMPARE(readBytes(p.list()), QByteArray("$/m/old.mp3;\r\n"));
        p.ed().SaveBtnClick();
    } << [&](QDialog& window) {
        p.moveTo(music);
        listed = p.dir().FileList1->entries();
        // Which entry is selected plays no role.
        p.dir().FileList1->setCurrentIndex(p.dir().FileList1->model()->index(2, 0));
        p.pressOk();
        importOpenAfter = window.isVisible();
    };
    p.openEditor();
    QCOMPARE(listed, QStringList({"a.mp3", "B.wma", "c.MP3"}));
    QVERIFY(!importOpenAfter);
    const QStringList imported = {music + "/a.mp3", music + "/B.wma", music + "/c.MP3"};
    // Imported files are appended after the existing rows, as full paths, in listing order.
    QCOMPARE(afterImport, QStringList{"/m/old.mp3"} + imported);
    QStringList playList;
    QVERIFY(ReadPlayList(p.list(), playList));
    QCOMPARE(playList, QStringList{"/m/old.mp3"} + imported);
    QVERIFY(p.fake.dialogs.shown.isEmpty());
}

void TestMusicForms::importTwiceAppendsTwice() {
    Program p;
    QVERIFY(makeTree(p.appDir(), kMusicFolder));
    p.start();
    const QString music = p.appDir() + "/music";
    // The same act serves both openings; each one picks the folder and presses 確定.
    auto import = [&](QDialog&) {
        p.moveTo(music);
        p.pressOk();
    };
    p.acts <<
        [&](QDialog&) {
            p.ed().LoadBtnClick();
            p.ed().LoadBtnClick();
        } << import
           << import;
    p.openEditor();
    const QStringList once = {music + "/a.mp3", music + "/B.wma", music + "/c.MP3"};
    // The second import appends the same three paths again; the list does not drop duplicates.
    QCOMPARE(p.ed().items(), once + once);
}

void TestMusicForms::emptyFolderKeepsTheWindowOpen() {
    Program p;
    QVERIFY(makeTree(p.appDir(), kMusicFolder));
    p.start();
    bool openAfterOk = false;
    p.acts << [&](QDialog&) {
        p.ed().ListBox1->addItem(QStringLiteral("/m/old.mp3"));
        p.ed().LoadBtnClick();
    } << [&](QDialog& window) {
        p.moveTo(p.appDir() + "/empty");
        QCOMPARE(p.dir().FileList1->count(), 0);
        // With the listing already finished by moveTo, a plain click is answered at once, so the
        // window's state can be read straight after it.
        p.dir().SkinButton1->click();
        openAfterOk = window.isVisible();
        // 取消 then closes the window with nothing added.
        p.dir().SkinButton2->click();
        QVERIFY(!window.isVisible());
    };
    p.openEditor();
    QVERIFY(openAfterOk);
    QCOMPARE(p.fake.dialogs.notices(), QStringList{"目錄沒有音樂檔!!!"});
    QCOMPARE(p.ed().items(), QStringList{"/m/old.mp3"});
}

void TestMusicForms::importGoesToTheNearestExistingParent() {
    Program p;
    QVERIFY(makeTree(p.appDir(), kMusicFolder));
    p.start();
    QString selected;
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog&) {
        // Neither gone nor deeper exists. The tree settles on appDir/music, the nearest folder
        // that does exist, and lists its three files.
        p.dir().DirTree1->selectPath(p.appDir() + "/music/gone/deeper");
        QTRY_COMPARE(p.dir().DirTree1->selectedPath(), p.appDir() + "/music");
        QTRY_COMPARE(p.dir().FileList1->count(), 3);
        selected = p.dir().DirTree1->selectedPath();
        // Every node on the way is open and the folder in view.
        const QModelIndex current = p.dir().DirTree1->currentIndex();
        // Each ancestor of the selected node is checked, up to the invalid index above the root.
        for (QModelIndex up = current.parent(); up.isValid(); up = up.parent())
            QVERIFY(p.dir().DirTree1->isExpanded(up));
        QVERIFY(
            p.dir().DirTree1->viewport()->rect().intersects(p.dir().DirTree1->visualRect(current)));
        p.pressOk();
    };
    p.openEditor();
    QCOMPARE(selected, p.appDir() + "/music");
    // value(0) yields an empty string when the list is empty, so a failed import fails the
    // comparison instead of indexing past the end.
    QCOMPARE(p.ed().items().value(0), p.appDir() + "/music/a.mp3");
}

void TestMusicForms::importIsNotHeldUpByADeadMount() {
    Program p;
    // dead/a.mp3 really exists on disk; only reads through StalledSource for the dead folder are
    // held back.
    QVERIFY(makeTree(p.appDir(), kMusicFolder + QStringList{"dead/a.mp3"}));
    p.start();
    const QString dead = p.appDir() + "/dead";
    auto source = std::make_shared<StalledSource>(QSet<QString>{dead});
    p.readThrough(source);
    // Replacing the models leaves the list's mask as it was.
    QCOMPARE(p.dir().FileList1->mask(), QStringLiteral("*.mp3;*.wma"));
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        p.moveTo(p.appDir());
        p.dir().DirTree1->expand(p.dir().DirTree1->currentIndex());
        // appDir itself is not stalled, so expanding it shows the dead folder's node in the tree.
        QTRY_VERIFY(p.dir().DirTree1->folderModel()->indexOf(dead).isValid());
        // The tree looks into the dead folder for subfolders and waits;
        // listing and opening it wait too. The window goes on.
        const QModelIndex deadNode = p.dir().DirTree1->folderModel()->indexOf(dead);
        p.dir().DirTree1->setCurrentIndex(deadNode);
        p.dir().DirTree1->expand(deadNode);
        // All three held reads must have reached the source before the checks below.
        QTRY_COMPARE(source->held(), 3);
        QVERIFY(p.dir().FileList1->busy());
        QCOMPARE(p.dir().FileList1->count(), 0);
        // "確定" waits for the files, a while, then says why nothing came.
        p.dir().findChild<QTimer*>(QStringLiteral("WaitLimit"))->setInterval(50);
        p.dir().SkinButton1->click();
        QVERIFY(p.dir().waiting());
        QVERIFY(window.isVisible());
        // Once the limit passes, the waiting state ends, while the window stays open and the tree
        // stays usable.
        QTRY_VERIFY(!p.dir().waiting());
        QVERIFY(window.isVisible());
        QVERIFY(p.dir().DirTree1->isEnabled());
        // Another folder lists as ever.
        p.moveTo(p.appDir() + "/music");
        QCOMPARE(p.dir().FileList1->count(), 3);
        p.pressOk();
        QVERIFY(!window.isVisible());
    };
    p.openEditor();
    QCOMPARE(p.fake.dialogs.notices(),
             QStringList{"目錄「" + dead + "」還沒有讀完, 請稍後再按「確定」。"});
    // Only the three files from music were added; nothing came from the dead folder.
    QCOMPARE(p.ed().items().size(), 3);
    // The held reads are let go before the test ends.
    source->release();
}

void TestMusicForms::okWaitsForTheListing() {
    Program p;
    QVERIFY(makeTree(p.musicFolder(), {"b.mp3", "a.wma"}));
    p.start();
    // A slow disk: nothing of the music folder comes until it is released.
    auto source = std::make_shared<StalledSource>(QSet<QString>{p.musicFolder()});
    p.readThrough(source);
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        // A quick user: "確定" before the folder has been found or read.
        QVERIFY(p.dir().DirTree1->locating());
        p.dir().SkinButton1->click();
        QVERIFY(p.dir().waiting());
        // While the window waits, it shows a busy cursor and disables both views, so the folder
        // cannot change under the pending answer.
        QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
        QVERIFY(!p.dir().DirTree1->isEnabled() && !p.dir().FileList1->isEnabled());
        QVERIFY(window.isVisible());
        // The read is confirmed to have reached the source, so the release below has a held read
        // to let go.
        QTRY_VERIFY(source->held() > 0);
        QVERIFY(p.fake.dialogs.shown.isEmpty());
        // Pressed again meanwhile, it still waits for the one answer.
        p.dir().SkinButton1->click();
        source->release();
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!p.dir().waiting());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    };
    p.openEditor();
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    // Added in listing order, sorted by name: a.wma before b.mp3.
    QCOMPARE(p.ed().items(), QStringList({p.musicFolder() + "/a.wma", p.musicFolder() + "/b.mp3"}));

    // "取消" while it waits: nothing comes of it.
    Program q;
    QVERIFY(makeTree(q.musicFolder(), {"a.mp3"}));
    q.start();
    auto stalled = std::make_shared<StalledSource>(QSet<QString>{q.musicFolder()});
    // WorkCount counts the reads still pending, so the act can wait until all of them have
    // finished.
    auto work = std::make_shared<WorkCount>();
    q.readThrough(stalled, work);
    q.acts << [&](QDialog&) { q.ed().LoadBtnClick(); } << [&](QDialog& window) {
        q.dir().SkinButton1->click();
        QVERIFY(q.dir().waiting());
        q.dir().SkinButton2->click();
        QVERIFY(!window.isVisible());
        QVERIFY(!q.dir().waiting());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        stalled->release();
        // After every read has finished, the queued events are processed, so any late result has
        // its chance to add rows. The emptiness check after the act depends on this.
        QTRY_COMPARE(work->pending(), 0);
        QCoreApplication::processEvents();
    };
    q.openEditor();
    QVERIFY(q.ed().items().isEmpty());
    QVERIFY(q.fake.dialogs.shown.isEmpty());
}

void TestMusicForms::namesKeepTheirBytesIntoThePlaylist() {
    Program p;
    // Big5 names from an old archive on a UTF-8 desktop: 早安.mp3 in 音樂.
    const QString folder = p.musicFolder() + "/" + rawName("\xad\xb5\xbc\xd6");
    const QString song = rawName("\xa6\xad\xa6\x77.mp3");
    QVERIFY(makeTree(folder, {song, "z.mp3"}));
    p.start();
    QString shownInTheEditor;
    p.acts << [&](QDialog&) {
        p.ed().LoadBtnClick();
        // Row 1 holds the second listed file; z.mp3 comes first.
        shownInTheEditor = p.ed().ListBox1->item(1)->text();
        p.ed().SaveBtnClick();
    } << [&](QDialog&) {
        p.moveTo(folder);
        // Names in the order of their characters: the bytes that did not
        // decode come after the letters.
        QCOMPARE(p.dir().FileList1->entries(), QStringList({"z.mp3", song}));
        // Shown as read in Big5, the folder too.
        QCOMPARE(p.dir().FileList1->model()->index(1, 0).data().toString(),
                 QStringLiteral("早安.mp3"));
        const QModelIndex current = p.dir().DirTree1->currentIndex();
        QCOMPARE(current.data().toString(), QStringLiteral("音樂"));
        p.pressOk();
    };
    p.openEditor();
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    // The editor shows the name in its readable form, while the bytes checked below are saved
    // unchanged.
    QCOMPARE(shownInTheEditor, p.musicFolder() + "/音樂/早安.mp3");
    // The file keeps its bytes: saved as they are, read back, it still names
    // the file the player opens.
    const QByteArray bytes = FileName::encode(p.musicFolder()) + "/\xad\xb5\xbc\xd6/";
    QCOMPARE(readBytes(p.list()),
             "$" + bytes + "z.mp3;\r\n$" + bytes + "\xa6\xad\xa6\x77.mp3;\r\n");
    QStringList playList;
    QVERIFY(ReadPlayList(p.list(), playList));
    QCOMPARE(playList, QStringList({folder + "/z.mp3", folder + "/" + song}));
    QCOMPARE(FolderListing::existingFiles(playList), playList);
}

void TestMusicForms::namesThePlaylistCannotHold() {
    Program p;
    const QString music = p.musicFolder();
    // Four of these are files directly in music. bad is a folder holding one more name with a
    // semicolon.
    QVERIFY(makeTree(music, {"a;b.mp3", "c\nd.mp3", "e.mp3", "f\rg.wma", "bad/x;y.mp3"}));
    p.start();
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        // Four files pass the mask. The folder bad is not counted.
        QTRY_COMPARE(p.dir().FileList1->count(), 4);
        p.pressOk();
        QVERIFY(!window.isVisible());
    };
    p.openEditor();
    // The others are added; these are named, each on a line of its own.
    QCOMPARE(p.ed().items(), QStringList{music + "/e.mp3"});
    // One notice lists every refused full path on its own line, in listing order. A line feed
    // inside a name is shown as U+240A and a carriage return as U+240D, so a name never splits the
    // notice's lines.
    QCOMPARE(p.fake.dialogs.notices(),
             QStringList{"下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n" +
                         music + "/a;b.mp3\n" + music + "/c\u240Ad.mp3\n" + music +
                         "/f\u240Dg.wma"});

    // Nothing that can be held: the window stays open.
    p.fake.dialogs.clear();
    p.ed().ListBox1->clear();
    bool openAfter = false;
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        p.moveTo(music + "/bad");
        p.pressOk();
        openAfter = window.isVisible();
    };
    p.openEditor();
    QVERIFY(openAfter);
    QVERIFY(p.ed().items().isEmpty());
    // Exactly one notice, and the window stays open because nothing could be added.
    QCOMPARE(p.fake.dialogs.notices().size(), 1);
}

void TestMusicForms::addRefuses_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("notice");
    QTest::newRow(";")
        << "/m/a;b.mp3"
        << "下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n/m/a;b.mp3";
    QTest::newRow("a line feed") << "/m/a\nb.mp3"
                                 << "下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, "
                                    "沒有加入:\n/m/a\u240Ab.mp3";
    QTest::newRow("a carriage return") << "/m/a\rb.mp3"
                                       << "下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, "
                                          "沒有加入:\n/m/a\u240Db.mp3";
    // A file dialog gives a name whose bytes are not in the locale's
    // encoding with U+FFFD in their place: that names no file.
    QTest::newRow("a name the dialog could not keep")
        << "~/\uFFFD\uFFFD.mp3"
        << "目錄「~」裡這個檔案的名稱無法照原樣保留, "
           "沒有加入。請用「讀入目錄」加入這個目錄的音樂。";
    // U+FFFD that is really in the name is a name like any other.
    QTest::newRow("U+FFFD in a file's name") << "~/real \uFFFD.mp3"
                                             << "";
}

void TestMusicForms::addRefuses() {
    QFETCH(QString, chosen);
    QFETCH(QString, notice);
    Program p;
    // Both files exist in appDir. The second gives the U+FFFD row a real file to name.
    QVERIFY(makeTree(p.appDir(), {rawName("\xa6\xad.mp3"), "real \uFFFD.mp3"}));
    // `~` stands for appDir in the data rows and is replaced here, because each Program has its
    // own folder.
    chosen.replace(u'~', p.appDir());
    notice.replace(u'~', p.appDir());
    p.start();
    p.ed().ListBox1->addItem(QStringLiteral("/m/a.mp3"));
    p.fake.dialogs.chosenFiles = {chosen};
    p.ed().N1->trigger();
    if (notice.isEmpty()) {
        QCOMPARE(p.ed().items(), QStringList({"/m/a.mp3", chosen}));
        QVERIFY(p.fake.dialogs.notices().isEmpty());
    } else {
        QCOMPARE(p.ed().items(), QStringList{"/m/a.mp3"});
        QCOMPARE(p.fake.dialogs.notices(), QStringList{notice});
    }
}

void TestMusicForms::filesGoneSinceTheListing() {
    Program p;
    const QString music = p.musicFolder();
    QVERIFY(makeTree(music, {"a.mp3", "b.mp3", "c.wma", "only/x.mp3"}));
    p.start();
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog&) {
        // The three files match the mask; the folder only is not listed.
        QTRY_COMPARE(p.dir().FileList1->count(), 3);
        // The file is removed after the listing, so 確定 finds it gone. The other two files are
        // still added, and the notice names the missing one.
        QVERIFY(QFile::remove(music + "/b.mp3"));
        p.pressOk();
    };
    p.openEditor();
    QCOMPARE(p.ed().items(), QStringList({music + "/a.mp3", music + "/c.wma"}));
    QCOMPARE(p.fake.dialogs.notices(),
             QStringList{"下列檔案已經不在了, 沒有加入:\n" + music + "/b.mp3"});

    // All gone: the window stays open and lists what is there now.
    p.fake.dialogs.clear();
    bool openAfter = false;
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        p.moveTo(music + "/only");
        QVERIFY(QFile::remove(music + "/only/x.mp3"));
        // With every listed file gone, nothing is added and the window stays open. The list is
        // read again and now shows nothing.
        p.pressOk();
        openAfter = window.isVisible();
        QTRY_VERIFY(!p.dir().FileList1->busy());
        QCOMPARE(p.dir().FileList1->count(), 0);
    };
    p.openEditor();
    QVERIFY(openAfter);
    QVERIFY(p.ed().items().isEmpty());
    QCOMPARE(p.fake.dialogs.notices(),
             QStringList{"下列檔案已經不在了, 沒有加入:\n" + music + "/only/x.mp3"});
}

void TestMusicForms::folderThatCannotBeRead() {
    Program p;
    const QString music = p.musicFolder();
    QVERIFY(makeTree(music, {"gone/a.mp3", "closed/b.mp3", "c.mp3"}));
    p.start();
    QStringList notices;
    p.acts << [&](QDialog&) { p.ed().LoadBtnClick(); } << [&](QDialog& window) {
        // A folder removed after the tree showed it.
        p.moveTo(music + "/gone");
        // The folder is removed after the tree has shown it.
        QVERIFY(QDir(music + "/gone").removeRecursively());
        TDirTree& tree = *p.dir().DirTree1;
        const QModelIndex gone = tree.currentIndex();
        // Moving to the parent and back makes the list read the removed folder again, which now
        // fails.
        tree.setCurrentIndex(gone.parent());
        QTRY_VERIFY(!p.dir().FileList1->busy());
        tree.setCurrentIndex(gone);
        QTRY_VERIFY(!p.dir().FileList1->busy());
        // 確定 on the unreadable folder keeps the window open and shows a notice built from the
        // ENOENT text.
        p.pressOk();
        QVERIFY(window.isVisible());
        notices = p.fake.dialogs.notices();
        // A folder without the permission to read it.
        const QString closed = music + "/closed";
        // Every permission is taken from the folder so that reading it fails.
        QVERIFY(QFile::setPermissions(closed, {}));
        {
            const PermissionsBite bite;
            // The check runs only where taking the permissions away really stops this process from
            // reading; otherwise a warning is logged instead.
            if (PermissionsBite::bites(closed)) {
                p.fake.dialogs.clear();
                p.moveTo(closed);
                p.pressOk();
                QCOMPARE(p.fake.dialogs.notices(),
                         QStringList{"無法讀取目錄「" + closed + "」: " + qt_error_string(EACCES)});
            } else {
                qWarning("not checked without permissions: this process, root with its "
                         "capabilities, reads any folder");
            }
        }
        // The owner's permissions are restored, so the folder can be deleted when the Program is
        // destroyed.
        QVERIFY(
            QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    p.openEditor();
    QCOMPARE(notices,
             QStringList{"無法讀取目錄「" + music + "/gone」: " + qt_error_string(ENOENT)});
    QVERIFY(p.ed().items().isEmpty());
}

void TestMusicForms::selectedFolderNameInView() {
    Program p;
    // Deep, below many folders and beside folders whose long names make the
    // tree's column wide.
    const QString deep = p.musicFolder() + "/一/二/三/四/五/六/A folder with a long name";
    QVERIFY(makeTree(deep, {"a.mp3"}));
    QVERIFY(makeTree(p.musicFolder(),
                     {"一/二/三/A sibling whose name is much longer than the tree is wide/",
                      "一/Another long sibling name, wider than the tree/"}));
    // Thirty folders, f00 to f29 (for example, i = 7 gives "f07"), make the tree tall beside the
    // music folder.
    for (int i = 0; i < 30; ++i)
        QVERIFY(makeTree(p.appDir(), {QStringLiteral("f%1/").arg(i, 2, 10, QLatin1Char('0'))}));
    p.start();
    // In view: the name's start, with room to read it, and its whole row.
    auto inView = [](TDirTree& tree) {
        const QRect name = tree.visualRect(tree.currentIndex());
        const QSize room = tree.viewport()->size();
        return name.left() >= 0 && name.left() <= room.width() / 3 && name.top() >= 0 &&
               name.bottom() < room.height();
    };
    // The window opens on the folder, as a user sees it.
    p.acts << [&](QDialog&) {
        p.ed().LoadBtnClick();
        p.ed().LoadBtnClick();
    } << [&](QDialog&) {
        TDirTree& tree = *p.dir().DirTree1;
        QTRY_COMPARE(tree.selectedPath(), p.musicFolder());
        p.moveTo(deep);
    } << [&](QDialog&) {
        TDirTree& tree = *p.dir().DirTree1;
        QTRY_COMPARE(tree.selectedPath(), deep);
        // Late reads (the folders on the way looked into) widen the column.
        QTRY_VERIFY(!tree.folderModel()->busy());
        QCoreApplication::processEvents();
        // On failure, the message gives the row's rectangle and the viewport's size.
        QVERIFY2(inView(tree),
                 qPrintable(QStringLiteral("%1 in %2x%3")
                                .arg(QDebug::toString(tree.visualRect(tree.currentIndex())))
                                .arg(tree.viewport()->width())
                                .arg(tree.viewport()->height())));
        // A folder higher up: in view too.
        p.moveTo(p.musicFolder() + "/一");
        QCoreApplication::processEvents();
        QVERIFY(inView(tree));
    };
    p.openEditor();
}

void TestMusicForms::importWindowGrows() {
    Program p;
    p.start();
    TLoadDirForm& dir = p.dir();
    QCOMPARE(dir.minimumSize(), QSize(479, 350));
    // A maximum above 1000 in both directions means the import window can be resized.
    QVERIFY(dir.maximumWidth() > 1000 && dir.maximumHeight() > 1000);
    QSize opened;
    p.acts << [&](QDialog&) {
        p.ed().LoadBtnClick();
        p.ed().LoadBtnClick();
    } << [&](QDialog& window) {
        opened = window.size();
        QCOMPARE(dir.DirTree1->size(), QSize(153, 273));
        QCOMPARE(dir.FileList1->size(), QSize(289, 273));
        // At the designed size of 479×350, the 取消 button sits at x 387, y 312.
        QCOMPARE(dir.SkinButton2->geometry(), QRect(387, 312, 80, 27));
        // The corner grip makes it larger: the tree and the list take the room,
        // the buttons stay in the corner.
        QVERIFY(dir.findChild<QSizeGrip*>());
        // The window grows by 221 px in width (700 − 479) and 150 px in height (500 − 350).
        window.resize(700, 500);
        // The tree and the list take all 150 px of extra height.
        QCOMPARE(dir.DirTree1->height(), 273 + 150);
        QCOMPARE(dir.FileList1->height(), 273 + 150);
        QVERIFY(dir.DirTree1->width() > 153 && dir.FileList1->width() > 289);
        // Their widths share all 221 px of extra width. At 479 px wide, 153 + 13 + 289 = 455,
        // where 13 is the gap between them.
        QCOMPARE(dir.DirTree1->width() + 13 + dir.FileList1->width(), 455 + 221);
        // Both buttons move by the same 221 and 150 px, keeping their places in the corner; 確定
        // stays 88 px to the left of 取消.
        QCOMPARE(dir.SkinButton2->geometry(), QRect(387 + 221, 312 + 150, 80, 27));
        QCOMPARE(dir.SkinButton1->geometry(), QRect(299 + 221, 312 + 150, 80, 27));
        QCOMPARE(dir.SkinForm1->width(), 700);
    } << [&](QDialog& window) {
        // Each opening at the designed size.
        QCOMPARE(window.size(), QSize(479, 350));
    };
    p.openEditor();
    // The first opening also had the designed size.
    QCOMPARE(opened, QSize(479, 350));
}

void TestMusicForms::keyboard() {
    Program p;
    QVERIFY(makeTree(p.musicFolder(), {"a.mp3"}));
    p.start();
    // Each TabWalk records the stops that walkTabs visited and the widgets among them that showed
    // no focus mark. Both are compared after the windows close.
    TabWalk editor;
    TabWalk import;
    bool importClosedByEscape = false;
    bool editorClosedByEscape = false;
    p.acts << [&](QDialog& window) {
        // An empty list is marked too.
        QVERIFY(activate(window));
        p.ed().ListBox1->setFocus();
        editor = walkTabs();
        // "讀入目錄" from the keyboard.
        p.ed().LoadBtn->setFocus();
        // Space on the focused LoadBtn opens the import window. The second act runs inside this
        // call, and the editor is activated again once that window closes.
        QTest::keyClick(p.ed().LoadBtn, Qt::Key_Space);
        QVERIFY(activate(window));
        // Escape on the list closes the editor.
        QTest::keyClick(p.ed().ListBox1, Qt::Key_Escape);
        editorClosedByEscape = !window.isVisible();
    } << [&](QDialog& window) {
        QVERIFY(activate(window));
        // The window opens on the music folder, whose single file must be listed before the tab
        // walk.
        QTRY_COMPARE(p.dir().FileList1->count(), 1);
        p.dir().DirTree1->setFocus();
        import = walkTabs();
        QTest::keyClick(p.dir().DirTree1, Qt::Key_Escape);
        importClosedByEscape = !window.isVisible();
    };
    p.openEditor();
    // In the order of the layout: the list, then the buttons left to right.
    QCOMPARE(editor.stops.join(u' '),
             QStringList({"ListBox1", "LoadBtn", "ClearBtn", "SaveBtn", "ImgBtn1"}).join(u' '));
    QCOMPARE(editor.unmarked.join(u' '), QString());
    QCOMPARE(import.stops.join(u' '),
             QStringList({"DirTree1", "FileList1", "SkinButton1", "SkinButton2"}).join(u' '));
    QCOMPARE(import.unmarked.join(u' '), QString());
    QVERIFY(importClosedByEscape);
    QVERIFY(editorClosedByEscape);
    // Escape closes both windows without raising any message.
    QVERIFY(p.fake.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestMusicForms)
#include "tst_music_forms.moc"
