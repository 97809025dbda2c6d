// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Names.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
// Creates the parent folders first. It reports success only if the file opens and every byte is
// written.
bool write(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An unreadable file gives an empty array, which fails the content comparisons instead of
// aborting.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A temporary root holding the program's trees: `portable/` (the program
// with its files beside it) and `usr/` (bin/ and share/timed-shutdown/, as a
// package installs it), and a home folder.
struct Trees {
    // The two notebooks hold different text, so a test can tell which tree a copied file came
    // from.
    Trees() {
        write(root.filePath("portable/timed-shutdown"), "program");
        write(root.filePath("portable/default.wma"), "sound");
        write(root.filePath("portable/note.dat"), "portable notes");
        write(root.filePath("usr/bin/timed-shutdown"), "program");
        write(root.filePath("usr/share/timed-shutdown/default.wma"), "sound");
        write(root.filePath("usr/share/timed-shutdown/note.dat"), "empty notebook");
        QDir(root.path()).mkdir(QStringLiteral("home"));
    }
    QString path(const QString& name) const { return root.filePath(name); }
    // The environment stub answers HOME with the temporary home and XDG_DATA_HOME with the given
    // value, which is empty by default. Every other name gives empty. The writability callback
    // returns the same flag for every folder.
    AppDir locate(const QString& program, bool writable,
                  const QByteArray& xdgDataHome = QByteArray()) const {
        const QByteArray home = QFile::encodeName(path(QStringLiteral("home")));
        return AppDir::locate(
            path(program),
            [=](const char* name) {
                if (qstrcmp(name, "HOME") == 0)
                    return home;
                if (qstrcmp(name, "XDG_DATA_HOME") == 0)
                    return xdgDataHome;
                return QByteArray();
            },
            [=](const QString&) { return writable; });
    }

    QTemporaryDir root;
};
} // namespace

class TestAppDir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void locate_data();
    void locate();
    void dataHome_data();
    void dataHome();
    void firstStartCopiesTheEmptyNotebook();
    void readOnlyInstallTree();
    void portableFolderIsLeftAlone();
};

// Expected folders are relative to the root and end in a slash, so a file name can be appended
// directly.
void TestAppDir::locate_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("installed");
    const QString xdg = QStringLiteral("home/.local/share/timed-shutdown/");
    // Only a writable portable folder keeps user data beside the program. Every other row falls
    // back to the home data folder.
    QTest::newRow("portable folder") << "portable" << true << "portable/"
                                     << "portable/";
    QTest::newRow("read-only portable folder") << "portable" << false << xdg << "portable/";
    QTest::newRow("installed") << "usr/bin" << false << xdg << "usr/share/timed-shutdown/";
    // A prefix in the user's home: bin/ may be written, but holds no data.
    QTest::newRow("installed, writable") << "usr/bin" << true << xdg << "usr/share/timed-shutdown/";
}

// For the "installed" row, for example, user files are expected under
// home/.local/share/timed-shutdown/ and the sound under usr/share/timed-shutdown/.
void TestAppDir::locate() {
    QFETCH(QString, program);
    QFETCH(bool, writable);
    QFETCH(QString, user);
    QFETCH(QString, installed);
    Trees trees;
    const AppDir dir = trees.locate(program, writable);
    QCOMPARE(dir.path(), trees.path(user));
    QCOMPARE(dir.file(Names::noteFile), trees.path(user + Names::noteFile));
    QCOMPARE(dir.file(Names::playlistFile), trees.path(user + Names::playlistFile));
    QCOMPARE(dir.installedFile(Names::defaultSound), trees.path(installed + Names::defaultSound));
    // Confirms that the installed path names a file Trees really created, not just a string that
    // matches.
    QVERIFY(QFileInfo::exists(dir.installedFile(Names::defaultSound)));
}

void TestAppDir::dataHome_data() {
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("user");
    QTest::newRow("unset") << QByteArray() << "home/.local/share/timed-shutdown/";
    // The expected path lies outside the temporary root, so dataHome compares it unchanged.
    QTest::newRow("absolute") << QByteArray("/data/me") << "/data/me/timed-shutdown/";
    // Relative paths are not to be trusted, whatever the current folder.
    QTest::newRow("relative") << QByteArray("data") << "home/.local/share/timed-shutdown/";
}

void TestAppDir::dataHome() {
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, user);
    Trees trees;
    const AppDir dir = trees.locate(QStringLiteral("usr/bin"), false, xdgDataHome);
    // Only relative expectations are joined onto the temporary root.
    QCOMPARE(dir.path(), user.startsWith(u'/') ? user : trees.path(user));
}

void TestAppDir::firstStartCopiesTheEmptyNotebook() {
    Trees trees;
    const AppDir dir = trees.locate(QStringLiteral("usr/bin"), false);
    const QString notebook = dir.file(Names::noteFile);
    // Locating alone creates nothing on disk; prepare() does.
    QVERIFY(!QFileInfo::exists(dir.path()));

    dir.prepare();
    QVERIFY(QFileInfo(dir.path()).isDir());
    QCOMPARE(read(notebook), QByteArray("empty notebook"));
    // The ReadUser/WriteUser bits are masked out, so the copy must carry owner read and write and
    // nothing else: no execute bit and no group or other access.
    QCOMPARE(QFile::permissions(notebook) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);

    // The user's notes from then on are never replaced.
    QVERIFY(write(notebook, "my notes"));
    // A second prepare() must leave the existing notebook in place.
    dir.prepare();
    QCOMPARE(read(notebook), QByteArray("my notes"));
    QCOMPARE(read(dir.installedFile(Names::noteFile)), QByteArray("empty notebook"));
}

void TestAppDir::readOnlyInstallTree() {
    Trees trees;
    // Read and execute for everyone, but no write bits.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                        QFile::ExeUser | QFile::ReadOther | QFile::ExeOther;
    const QStringList folders = {QStringLiteral("usr/share/timed-shutdown"),
                                 QStringLiteral("usr/share"), QStringLiteral("usr/bin"),
                                 QStringLiteral("usr")};
    for (const QString& folder : folders)
        QVERIFY(QFile::setPermissions(trees.path(folder), readOnly));
    // Owner write is given back on exit, even when a QVERIFY returns early, so QTemporaryDir can
    // delete the tree.
    const auto restore = qScopeGuard([&] {
        for (const QString& folder : folders)
            QFile::setPermissions(trees.path(folder), readOnly | QFile::WriteOwner);
    });
    // Unlike Trees::locate, this call uses the real writability check and leaves XDG_DATA_HOME
    // unset.
    const AppDir dir = AppDir::locate(
        trees.path(QStringLiteral("usr/bin")),
        [&](const char* name) {
            return qstrcmp(name, "HOME") == 0
                       ? QFile::encodeName(trees.path(QStringLiteral("home")))
                       : QByteArray();
        },
        [](const QString& folder) { return QFileInfo(folder).isWritable(); });
    // Root ignores permission bits, so the folder would still look writable and the check is
    // skipped under euid 0.
    if (geteuid() != 0)
        QVERIFY(!QFileInfo(trees.path(QStringLiteral("usr/bin"))).isWritable());
    dir.prepare();
    QCOMPARE(dir.path(), trees.path(QStringLiteral("home/.local/share/timed-shutdown/")));
    QCOMPARE(read(dir.file(Names::noteFile)), QByteArray("empty notebook"));
    // Writing the playlist shows that the folder chosen for user data really accepts writes.
    QVERIFY(write(dir.file(Names::playlistFile), "$/music/a.mp3;\r\n"));
    // The install tree must still hold exactly its two original files, so nothing was written into
    // it.
    QCOMPARE(QDir(trees.path(QStringLiteral("usr/share/timed-shutdown"))).entryList(QDir::Files),
             QStringList({QStringLiteral("default.wma"), QStringLiteral("note.dat")}));
    QCOMPARE(QDir(trees.path(QStringLiteral("usr/bin"))).entryList(QDir::Files),
             QStringList{QStringLiteral("timed-shutdown")});
}

void TestAppDir::portableFolderIsLeftAlone() {
    Trees trees;
    const AppDir dir = trees.locate(QStringLiteral("portable"), true);
    dir.prepare();
    QCOMPARE(read(dir.file(Names::noteFile)), QByteArray("portable notes"));
    // A writable portable folder must not make prepare() create anything under the home folder.
    QVERIFY(!QFileInfo::exists(trees.path(QStringLiteral("home/.local"))));
}

QTEST_GUILESS_MAIN(TestAppDir)
#include "tst_appdir.moc"
