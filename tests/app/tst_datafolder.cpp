// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRig.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "music/PlaylistFile.h"
#include "music/ui/MListUnit.h"
#include "notes/NoteStore.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"
#include "platform/SecondTimer.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QtTest>

namespace {
// A fixed day that every note date in this file is built from, so the dates written and compared
// do not depend on when the test runs.
const QDate kToday(2026, 12, 12);

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one in the comparisons below.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts notes by loading the file into a fresh NoteStore, so the checks compare the number of
// records rather than the file's bytes.
int noteCount(const QString& path) {
    NoteStore store;
    store.load(path);
    return store.recordCount();
}

// A notebook with one note, standing in for what the package installs.
void writeNotebook(const QString& path) {
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    // The due date, title and content are set between append and post, which bracket the single
    // record this notebook holds.
    store.append();
    store.setDateTime(Names::noteDueColumn,
                      DateTimeValue::fromQDateTime(QDateTime(kToday.addDays(3), QTime(9, 0, 0))));
    store.setText(Names::noteTitleColumn, QStringLiteral("範本"));
    store.setText(Names::noteContentColumn, QStringLiteral("內容"));
    store.post();
    store.save(path);
}

// The program's trees in a temporary root: `usr/` as a package installs it
// (bin/, share/timed-shutdown/), `portable/` with the files beside the
// program, and a home folder. Every window runs over fake services and the
// folders the rule gives for `program`.
struct Program : ProgramRig {
    explicit Program(const QString& program, bool writable) {
        ticksByHand = true;
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("usr/share/timed-shutdown"));
        QDir(root.path()).mkpath(QStringLiteral("portable"));
        QDir(root.path()).mkpath(QStringLiteral("home"));
        // Both candidate data folders get the same one-note notebook and a default sound, so a
        // check can tell which folder was used only by the path that was read or written.
        for (const QString& folder :
             {QStringLiteral("usr/share/timed-shutdown/"), QStringLiteral("portable/")}) {
            writeNotebook(root.filePath(folder + Names::noteFile));
            QFile sound(root.filePath(folder + Names::defaultSound));
            // Opening for writing creates an empty file; only its path matters, since the alarm
            // check looks for that path among the media calls.
            sound.open(QIODevice::WriteOnly);
        }
        // The environment lookup sends HOME into the temporary root and answers every other name
        // with xdgDataHome, which stays empty unless a test sets it; the last function reports
        // every folder writable or not, as `writable` says.
        appDir = AppDir::locate(
            root.filePath(program),
            [this](const char* name) {
                return qstrcmp(name, "HOME") == 0 ? QFile::encodeName(root.filePath("home"))
                                                  : xdgDataHome;
            },
            [writable](const QString&) { return writable; });
    }

    QString path(const QString& name) const { return root.filePath(name); }
    // Lists only plain files, by name, so the checks can tell whether anything was written into a
    // folder.
    QStringList files(const QString& folder) const {
        return QDir(path(folder)).entryList(QDir::Files);
    }

    QTemporaryDir root;
    QByteArray xdgDataHome;
};
} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filesOfTheUser_data();
    void filesOfTheUser();
    void messagesNameTheRealPath();
};

void TestDataFolder::filesOfTheUser_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("installed");
    // An installed program that cannot write beside itself keeps the user's files under the home
    // folder's .local/share; a writable portable program uses one folder for both the user's files
    // and the installed files.
    QTest::newRow("installed") << "usr/bin" << false << "home/.local/share/timed-shutdown/"
                               << "usr/share/timed-shutdown/";
    QTest::newRow("portable") << "portable" << true << "portable/"
                              << "portable/";
}

void TestDataFolder::filesOfTheUser() {
    QFETCH(QString, program);
    QFETCH(bool, writable);
    QFETCH(QString, user);
    QFETCH(QString, installed);
    Program p(program, writable);
    // Read before prepare, so the next comparison shows what prepare put in the user's folder
    // against the notebook as installed.
    const QByteArray shipped = contents(p.path(installed + Names::noteFile));

    // First start: the user's notebook is the installed one, read from the
    // user's folder.
    p.appDir->prepare();
    QCOMPARE(contents(p.path(user + Names::noteFile)), shipped);
    p.start();
    QVERIFY(p.fake.dialogs.shown.isEmpty());
    QCOMPARE(p.notebook().reminders().NoteTitleList, QStringList{"範本"});

    // A note saved goes to the user's notebook.
    p.acts << [&](QDialog&) {
        p.windows->noteForm().NoteAddClick();
        p.windows->noteForm().SaveBtnClick();
    } << [&](QDialog&) {
        TPageForm& page = p.windows->pageForm();
        page.edtTitle->setText(QStringLiteral("牙醫"));
        page.setContent(QStringLiteral("下午三點"));
        page.DateTimePicker1->setDate(kToday.addDays(1));
        page.btnSaveClick();
    };
    p.f().ImgBtn4Click();
    // Two records: the one installed note that was carried over, plus the note just saved.
    QCOMPARE(noteCount(p.path(user + Names::noteFile)), 2);

    // The playlist is written to and read from the user's folder.
    p.acts << [&](QDialog&) {
        p.fake.dialogs.chosenFiles = {QStringLiteral("/m/a.mp3")};
        p.windows->mlistForm().N1Click();
        p.windows->mlistForm().SaveBtnClick();
    };
    p.f().ImgBtn3Click();
    // The expected bytes give the playlist line format: a `$`, the path, a `;`, then CR LF.
    QCOMPARE(contents(p.path(user + Names::playlistFile)), QByteArray("$/m/a.mp3;\r\n"));
    p.f().MListCbx->setChecked(true);
    p.f().MusicCkbox->setChecked(true);
    // Both boxes checked, so the alarm takes the playlist it reads back from the user's folder.
    p.f().ImgBtn2Click();
    QCOMPARE(p.f().alarm().PlayList, QStringList{"/m/a.mp3"});

    // Without a file of its own, the alarm plays the installed sound.
    p.f().MListCbx->setChecked(false);
    p.f().UpDown1->setPosition(11);
    p.f().Timer1Timer();
    // The fake media player records each call as text; if the check fails, the message prints
    // every recorded call.
    QVERIFY2(p.fake.media.calls.contains(QStringLiteral("open ") +
                                         p.path(installed + Names::defaultSound)),
             qPrintable(p.fake.media.calls.join(u'\n')));

    // The whole run, from start to the alarm, must have shown no notices and no errors.
    QCOMPARE(p.fake.dialogs.notices() + p.fake.dialogs.errors(), QStringList());
    // Only when the two folders differ: the installed notebook still holds its single note, the
    // installed folder holds just its two files, and nothing was written beside the program.
    if (user != installed) {
        QCOMPARE(noteCount(p.path(installed + Names::noteFile)), 1);
        QCOMPARE(p.files(installed), QStringList({"default.wma", "note.dat"}));
        QCOMPARE(p.files(program), QStringList());
    }
}

void TestDataFolder::messagesNameTheRealPath() {
    Program p(QStringLiteral("usr/bin"), false);
    // The user's folder cannot be made: a file stands where it would go.
    QFile blocker(p.path(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    p.xdgDataHome = QFile::encodeName(blocker.fileName());
    // Located again with a lookup that answers only XDG_DATA_HOME and gives an empty value for
    // HOME and every other name, and with no folder writable.
    p.appDir = AppDir::locate(
        p.path(QStringLiteral("usr/bin")),
        [&](const char* name) { return qstrcmp(name, "XDG_DATA_HOME") == 0 ? p.xdgDataHome : ""; },
        [](const QString&) { return false; });
    p.appDir->prepare();
    // The folder the messages are expected to name: the blocked path with timed-shutdown appended,
    // not a folder that exists.
    const QString user = blocker.fileName() + QStringLiteral("/timed-shutdown/");

    p.start();
    QCOMPARE(p.fake.dialogs.notices(),
             QStringList{Texts::noteFileMissing().arg(user + "note.dat")});
    // Cleared so that the next check sees only what the playlist button causes.
    p.fake.dialogs.clear();
    p.f().ImgBtn3->click();
    // The playlist error names the full path of Mlist.txt under the blocked folder, with a full
    // stop appended.
    QCOMPARE(p.fake.dialogs.errors(),
             QStringList{Texts::cannotCreateFile().arg(user + "Mlist.txt") + u'.'});
}

QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
