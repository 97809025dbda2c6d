// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFixtures.h"
#include "music/Background.h"
#include "music/Drives.h"
#include "music/FileListModel.h"
#include "music/FolderImport.h"
#include "music/FolderListing.h"
#include "music/FolderTreeModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using FolderListing::Mask;

// A tree whose one drive is `top`.
std::unique_ptr<FolderTreeModel> treeAt(
    const QString& top,
    std::shared_ptr<const FolderListing::Source> source = std::make_shared<FolderListing::Source>(),
    std::shared_ptr<WorkCount> work = nullptr) {
    // Builds a tree whose drive lister is a lambda that reports the single folder `top` as a
    // removable drive, so the tests never depend on the machine's own mounts. By default it reads
    // through a plain Source and has no work counter. Tests pass a StalledSource to make chosen
    // folders hang, and a WorkCount to wait until background jobs have ended.
    return std::make_unique<FolderTreeModel>(
        std::move(source),
        [top] {
            // `top` is captured by value, so the lister stays valid after the caller's string is
            // gone, and it returns the same one-drive list on every call.
            return QList<Drives::Drive>{{top, Drives::Kind::Removable}};
        },
        std::move(work));
}

// Collects the display text of column 0 for each row under `parent`, in row order. It sees only
// rows the model already holds, so for a folder not yet read it gives an empty list.
QStringList childNames(const QAbstractItemModel& model, const QModelIndex& parent) {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

// Reads a folder of the tree and waits until it has been read and its
// subfolders looked into.
bool readFolder(FolderTreeModel& model, const QModelIndex& index) {
    // The spy is made before fetchMore so that a folderRead emitted at once is still caught.
    QSignalSpy read(&model, &FolderTreeModel::folderRead);
    model.fetchMore(index);
    // Waiting for folderRead is not enough: the model stays busy while it looks into the new
    // subfolders, and the hasChildren answers the tests check depend on that second step. Either
    // wait timing out (5 s each) gives false, which fails the caller's QVERIFY.
    return read.wait(5000) && QTest::qWaitFor([&model] { return !model.busy(); }, 5000);
}
} // namespace

// Each private slot is one Qt Test case; Qt Test calls init before and cleanup after every case
// and every data row, so each gets a fresh temporary folder.
class TestFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Assigning a new QTemporaryDir deletes the previous one, so no row sees files made by an
        // earlier row.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // removeTree from the fixtures is called on the case's folder after every case, including
    // cases that end early on a failed check.
    void cleanup() { removeTree(top()); }
    void mask_data();
    void mask();
    void sortNames();
    void musicFiles();
    void unreadableFolders();
    void namesKeepTheirBytes();
    void existingFiles();
    void subfolders();
    void nearestExistingFolder_data();
    void nearestExistingFolder();
    void joinPaths_data();
    void joinPaths();
    void mountTable();
    void drives_data();
    void drives();
    void treeReadsFoldersWhenOpened();
    void treeLocates_data();
    void treeLocates();
    void treeLocatesWithinTheClosestDrive();
    void treeFollowsALinkLoopOnlyAsFarAsOpened();
    void treeIsNotHeldUpByADeadMount();
    void treeReloadDropsLateReads();
    void fileListFollowsTheLatestFolder();
    void fileListIsNotHeldUpByADeadMount();
    void fileListTellsWhyAFolderCannotBeRead();
    void fileListChecksFilesAwayFromTheWindow();
    void importSplit_data();
    void importSplit();
    void importNotice();

private:
    // Path of the current case's temporary folder; it changes at every init.
    QString top() const { return m_dir->path(); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// As the rows expect: patterns are split at ';' and trimmed, each must match the whole name
// without regard to case, '?' takes exactly one character and '*' any run, spaces inside the name
// are kept, and an empty mask matches nothing.
void TestFolders::mask_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("extension") << "*.mp3;*.wma"
                               << "a.mp3" << true;
    QTest::newRow("second pattern") << "*.mp3;*.wma"
                                    << "b.wma" << true;
    QTest::newRow("without regard to case") << "*.mp3;*.wma"
                                            << "C.Mp3" << true;
    QTest::newRow("mask in capitals") << "*.MP3"
                                      << "c.mp3" << true;
    QTest::newRow("other extension") << "*.mp3;*.wma"
                                     << "d.txt" << false;
    QTest::newRow("longer extension") << "*.mp3;*.wma"
                                      << "e.mp3x" << false;
    QTest::newRow("extension in the middle") << "*.mp3;*.wma"
                                             << "f.mp3.txt" << false;
    // '*' may match nothing, so ".mp3" alone still fits "*.mp3".
    QTest::newRow("only the extension") << "*.mp3;*.wma"
                                        << ".mp3" << true;
    QTest::newRow("Chinese name") << "*.mp3;*.wma"
                                  << "起床歌.WMA" << true;
    // The name is not trimmed, so its last character is a space and it does not end in ".mp3".
    QTest::newRow("spaces kept") << "*.mp3;*.wma"
                                 << " a.mp3 " << false;
    QTest::newRow("question mark") << "a?c.mp3"
                                   << "abc.mp3" << true;
    QTest::newRow("question mark takes one") << "a?c.mp3"
                                             << "ac.mp3" << false;
    // One way to fit: '*'="x", "a", '*'="y", "b", '*'="zb", ".mp3".
    QTest::newRow("stars backtrack") << "*a*b*.mp3"
                                     << "xaybzb.mp3" << true;
    QTest::newRow("spaces around patterns") << " *.mp3 ; *.wma "
                                            << "g.wma" << true;
    // An empty mask matches nothing rather than everything.
    QTest::newRow("empty mask") << ""
                                << "a.mp3" << false;
}

void TestFolders::mask() {
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    // Mask is built from the row's text and asked about the one name.
    QCOMPARE(Mask(mask).matches(name), matches);
}

// Expected order: "10.mp3" before "9.mp3" because digits compare character by character, not as
// numbers; the name in Chinese script sorts after all the Latin ones.
void TestFolders::sortNames() {
    QStringList names = {"b.mp3",    "A.mp3",  "a.mp3",  "C.mp3",
                         "音樂.mp3", "_x.mp3", "10.mp3", "9.mp3"};
    FolderListing::sortNames(names);
    // Capitals and small letters together, as small letters: "_" before
    // them; names equal but for case in a fixed order.
    QCOMPARE(names, QStringList({"10.mp3", "9.mp3", "_x.mp3", "A.mp3", "a.mp3", "b.mp3", "C.mp3",
                                 "音樂.mp3"}));
}

void TestFolders::musicFiles() {
    // Names ending in '/' are folders: "f.mp3/" fits the mask by name but must not be listed, and
    // "sub/x.mp3" lies one level down, where listing must not go.
    QVERIFY(makeTree(top(), {"c.MP3", "a.mp3", "B.wma", "d.txt", ".e.mp3", "f.mp3/", "起床 歌.mp3",
                             " spaced .wma", "sub/x.mp3"}));
    // g.mp3 is a link to a real file and is listed; h.mp3 points at a missing file and loop.wma
    // points at itself, so neither is.
    QVERIFY(QFile::link(top() + "/a.mp3", top() + "/g.mp3"));
    QVERIFY(QFile::link(top() + "/nowhere.mp3", top() + "/h.mp3"));
    QVERIFY(QFile::link(top() + "/loop.wma", top() + "/loop.wma"));
    // mkfifo returns 0 on success; the named pipe fits "*.wma" but is no ordinary file.
    QCOMPARE(mkfifo(QFile::encodeName(top() + "/pipe.wma").constData(), 0600), 0);
    // "*.MP3" duplicates "*.mp3" since case is ignored, yet c.MP3 must be listed only once. The
    // second member of Files is 0 when the folder was read.
    const Mask music(QStringLiteral("*.mp3;*.wma;*.MP3"));
    // Ordinary files and links to them; no folder, hidden file, broken or
    // looping link, pipe, or file of a subfolder.
    QCOMPARE(FolderListing::files(top(), music),
             (FolderListing::Files{
                 {" spaced .wma", "a.mp3", "B.wma", "c.MP3", "g.mp3", "起床 歌.mp3"}, 0}));
}

// The second member of Files carries the errno value of the failed read, with no names.
void TestFolders::unreadableFolders() {
    QVERIFY(makeTree(top(), {"d.txt", "closed/a.mp3"}));
    const Mask music(QStringLiteral("*.mp3"));
    // Nothing to show, and the system's reason why.
    QCOMPARE(FolderListing::files(top() + "/no such folder", music),
             (FolderListing::Files{{}, ENOENT}));
    // A file given as a folder gives ENOTDIR rather than ENOENT.
    QCOMPARE(FolderListing::files(top() + "/d.txt", music), (FolderListing::Files{{}, ENOTDIR}));
    const QString closed = top() + "/closed";
    // An empty permission set takes away every permission bit, read and search included.
    QVERIFY(QFile::setPermissions(closed, {}));
    {
        const PermissionsBite bite;
        // A process able to ignore permissions would still read the folder; permissions are given
        // back before QSKIP, which leaves the function at once, so that the folder can still be
        // entered and emptied afterwards.
        if (!PermissionsBite::bites(closed)) {
            QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this process reads a folder without permissions (root with its capabilities)");
        }
        QCOMPARE(FolderListing::files(closed, music), (FolderListing::Files{{}, EACCES}));
        // An unreadable folder gives no subfolders and no error.
        QCOMPARE(FolderListing::subfolders(closed), QStringList());
    }
    // Runs after the scoped PermissionsBite has ended, giving the owner read, write and search
    // again so the folder can be removed.
    QVERIFY(QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The names are raw bytes that are not UTF-8; rawName from the fixtures carries them in a QString,
// and every check must give the same bytes back.
void TestFolders::namesKeepTheirBytes() {
    // Big5 names from an old archive on a UTF-8 desktop: 早安 and 音樂.
    const QString song = rawName("\xa6\xad\xa6\x77.mp3");
    const QString folder = rawName("\xad\xb5\xbc\xd6");
    QVERIFY(makeTree(top(), {folder + "/" + song, folder + "/sub/", "ok.mp3"}));
    const Mask music(QStringLiteral("*.mp3"));
    const FolderListing::Files listed = FolderListing::files(top() + "/" + folder, music);
    QCOMPARE(listed.names, QStringList{song});
    // Encoding the listed name must give back exactly the bytes on disk, or opening the file by
    // that name would miss it.
    QCOMPARE(FileName::encode(listed.names[0]), QByteArray("\xa6\xad\xa6\x77.mp3"));
    // The folder with the raw-byte name must also show up as a subfolder, count as having one, and
    // list "sub" inside it.
    QCOMPARE(FolderListing::subfolders(top()), QStringList{folder});
    QVERIFY(FolderListing::hasSubfolders(top() + "/" + folder));
    QCOMPARE(FolderListing::subfolders(top() + "/" + folder), QStringList{"sub"});
    // The folder is found again by its name, and the file by its path.
    QCOMPARE(FolderListing::nearestExistingFolder(top() + "/" + folder + "/sub/gone"),
             top() + "/" + folder + "/sub");
    // existingFiles must find the file again from the full path built from the raw names.
    const QString path = top() + "/" + folder + "/" + song;
    QCOMPARE(FolderListing::existingFiles({path}), QStringList{path});
    // A mount point's name keeps its bytes too.
    const QList<Drives::Mount> mounts = Drives::parseMountInfo(
        "90 27 8:17 / /media/\\244\\244 rw,nosuid shared:50 - vfat /dev/sdb1 rw\n");
    // The mount table writes awkward bytes as a backslash and three octal digits; octal 244 is
    // 164, which is 0xa4, so each escape must become that one byte in the point, not text.
    QCOMPARE(FileName::encode(mounts.value(0).point), QByteArray("/media/\xa4\xa4"));
}

// Expected: the paths that are files, in the order given; gone.mp3, the folder and the broken link
// drop out, while the link to a real file stays.
void TestFolders::existingFiles() {
    QVERIFY(makeTree(top(), {"a.mp3", "b.mp3", "folder.mp3/"}));
    QVERIFY(QFile::link(top() + "/a.mp3", top() + "/link.mp3"));
    QVERIFY(QFile::link(top() + "/gone.mp3", top() + "/broken.mp3"));
    const QStringList paths = {top() + "/b.mp3",      top() + "/gone.mp3", top() + "/a.mp3",
                               top() + "/folder.mp3", top() + "/link.mp3", top() + "/broken.mp3"};
    QCOMPARE(FolderListing::existingFiles(paths),
             QStringList({top() + "/b.mp3", top() + "/a.mp3", top() + "/link.mp3"}));
}

// Expected: sorted as sortNames does, hidden folders left out, a link to a folder kept, and
// neither a self-looping link nor a link to a file counted.
void TestFolders::subfolders() {
    QVERIFY(makeTree(top(), {"b/", "A/", "a/x/", ".hidden/", "file.mp3", "C/"}));
    QVERIFY(QFile::link(top() + "/A", top() + "/linked"));
    QVERIFY(QFile::link(top() + "/self", top() + "/self"));
    QVERIFY(QFile::link(top() + "/file.mp3", top() + "/filelink"));
    QCOMPARE(FolderListing::subfolders(top()), QStringList({"A", "a", "b", "C", "linked"}));
    QVERIFY(FolderListing::hasSubfolders(top()));
    // "a" has "x" inside; "b" has nothing.
    QVERIFY(FolderListing::hasSubfolders(top() + "/a"));
    QVERIFY(!FolderListing::hasSubfolders(top() + "/b"));
    // Only hidden subfolders: none to show.
    QVERIFY(makeTree(top(), {"b/.git/"}));
    QVERIFY(!FolderListing::hasSubfolders(top() + "/b"));
    // A folder that cannot be read has none.
    QCOMPARE(FolderListing::subfolders(top() + "/gone"), QStringList());
    // A file is no folder, so it has no subfolders.
    QVERIFY(!FolderListing::hasSubfolders(top() + "/file.mp3"));
}

// The slot swaps a leading "~" in both columns for the test's folder, so the rows stay the same
// from run to run.
void TestFolders::nearestExistingFolder_data() {
    QTest::addColumn<QString>("path"); // "~" stands for the test's folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("existing") << "~/a/b"
                              << "~/a/b";
    QTest::newRow("trailing separator") << "~/a/b/"
                                        << "~/a/b";
    QTest::newRow("missing folder") << "~/a/b/gone"
                                    << "~/a/b";
    QTest::newRow("missing chain") << "~/a/gone/more/still"
                                   << "~/a";
    QTest::newRow("a file") << "~/a/b/file.mp3"
                            << "~/a/b";
    // "." and ".." are worked out: a/./b/../b/ is a/b.
    QTest::newRow("dots") << "~/a/./b/../b/./"
                          << "~/a/b";
    // Relative paths count from the working folder, which the slot sets to the test's folder.
    QTest::newRow("relative") << "a/b"
                              << "~/a/b";
    QTest::newRow("relative and missing") << "gone/x"
                                          << "~";
    QTest::newRow("empty: the working folder") << ""
                                               << "~";
    QTest::newRow("root") << "/"
                          << "/";
    // A name that does not exist under "/", so the walk up ends at the root.
    QTest::newRow("missing under root") << "/ts-no-such-folder/x"
                                        << "/";
}

void TestFolders::nearestExistingFolder() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QVERIFY(makeTree(top(), {"a/b/file.mp3"}));
    // The working folder is saved and set back before QCOMPARE, because a failing QCOMPARE returns
    // from the function and would leave the process in a folder that cleanup then removes.
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(top()));
    const QString got =
        FolderListing::nearestExistingFolder(path.startsWith(u'~') ? top() + path.mid(1) : path);
    QDir::setCurrent(here);
    QCOMPARE(got, expected.startsWith(u'~') ? top() + expected.mid(1) : expected);
}

// Rows expect plain joining: folder, then "/", then the name, with nothing trimmed, escaped or
// made tidy.
void TestFolders::joinPaths_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("folder") << "/m/音樂" << QStringList{"a.mp3", "B.wma"}
                            << QStringList{"/m/音樂/a.mp3", "/m/音樂/B.wma"};
    // The separator every time, as the root keeps its own.
    QTest::newRow("root") << "/" << QStringList{"a.mp3"} << QStringList{"//a.mp3"};
    QTest::newRow("names unchanged")
        << "/m" << QStringList{" a.mp3 ", "$;.wma"} << QStringList{"/m/ a.mp3 ", "/m/$;.wma"};
    // No names give no paths.
    QTest::newRow("none") << "/m" << QStringList{} << QStringList{};
}

void TestFolders::joinPaths() {
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(QStringList, paths);
    QCOMPARE(FolderListing::joinPaths(folder, names), paths);
}

// The lines follow the kernel's mountinfo format: the mount point is the fifth field and the type
// is the first field after the lone "-". The optional fields before the "-" vary in number (none,
// "shared:50", or "master:7 propagate_from:2"), so the type can't be found by position from the
// start.
void TestFolders::mountTable() {
    const QByteArray table =
        "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "90 27 8:17 / /media/me/My\\040Music rw,nosuid shared:50 - vfat /dev/sdb1 rw\n"
        "91 27 0:55 / /srv/nas rw master:7 propagate_from:2 - nfs4 nas:/music rw\n"
        "garbage line\n"
        "\n";
    const QList<Drives::Mount> mounts = Drives::parseMountInfo(table);
    // Six lines give four mounts: the garbage line and the empty line are dropped.
    QCOMPARE(mounts.size(), 4);
    QCOMPARE(mounts[0].point, QStringLiteral("/sys"));
    QCOMPARE(mounts[0].type, QStringLiteral("sysfs"));
    // "\040" is octal 40, which is 32, the space character.
    QCOMPARE(mounts[2].point, QStringLiteral("/media/me/My Music"));
    QCOMPARE(mounts[2].type, QStringLiteral("vfat"));
    QCOMPARE(mounts[3].point, QStringLiteral("/srv/nas"));
    // Two optional fields here, yet the type is still read after the "-". The next check is on the
    // live table, where "/" must come first as the root drive.
    QCOMPARE(mounts[3].type, QStringLiteral("nfs4"));
    // The machine's own table gives at least the root.
    QCOMPARE(Drives::list().value(0), (Drives::Drive{QStringLiteral("/"), Drives::Kind::Root}));
}

// Each mount string is "point type", which the slot splits. Per the rows: the root comes first,
// then the other drives sorted by path without regard to case, and each path once.
void TestFolders::drives_data() {
    QTest::addColumn<QStringList>("mounts"); // "point type"
    QTest::addColumn<QStringList>("drives"); // "path kind"
    QTest::newRow("root alone") << QStringList{"/ ext4"} << QStringList{"/ root"};
    // Even with no table at all, "/" is still given as the root.
    QTest::newRow("no table") << QStringList{} << QStringList{"/ root"};
    QTest::newRow("kernel file systems and system partitions left out")
        << QStringList{"/ ext4",
                       "/proc proc",
                       "/sys sysfs",
                       "/dev devtmpfs",
                       "/dev/shm tmpfs",
                       "/run tmpfs",
                       "/boot ext4",
                       "/boot/efi vfat",
                       "/home btrfs",
                       "/snap/x/1 squashfs",
                       "/sys/fs/cgroup cgroup2",
                       "/mnt/auto autofs"}
        << QStringList{"/ root"};
    // Places under /media, /run/media and /mnt count as removable whatever their type, tmpfs
    // included. They are sorted by path, so /media/disk comes before /media/me/USB.
    QTest::newRow("removable media")
        << QStringList{"/ ext4", "/media/me/USB vfat", "/run/media/me/CARD exfat",
                       "/mnt/ramdisk tmpfs", "/media/disk fuseblk"}
        << QStringList{"/ root", "/media/disk removable", "/media/me/USB removable",
                       "/mnt/ramdisk removable", "/run/media/me/CARD removable"};
    // Too deep below those places, a mount is no drive, and /run/media/me is left out too.
    QTest::newRow("deep under the media places is no drive")
        << QStringList{"/ ext4", "/mnt/a/b/c tmpfs", "/media/a/b/c ext4", "/run/media/me ext4"}
        << QStringList{"/ root"};
    // Network types count wherever they are mounted, /home included.
    QTest::newRow("network shares anywhere")
        << QStringList{"/ ext4", "/srv/nas nfs4", "/home/me/share cifs", "/mnt/box fuse.sshfs"}
        << QStringList{"/ root", "/home/me/share network", "/mnt/box network", "/srv/nas network"};
    QTest::newRow("optical discs")
        << QStringList{"/ ext4", "/media/me/DVD udf", "/srv/iso iso9660"}
        << QStringList{"/ root", "/media/me/DVD optical", "/srv/iso optical"};
    // "/media/b" is listed twice and "/" is mounted again as overlay; each appears once, and "A"
    // sorts before "b" as case is ignored.
    QTest::newRow("each once, by path without regard to case")
        << QStringList{"/ ext4", "/media/b vfat", "/media/A vfat", "/media/b vfat", "/ overlay"}
        << QStringList{"/ root", "/media/A removable", "/media/b removable"};
    QTest::newRow("desktop helpers are no drives")
        << QStringList{"/ ext4", "/run/user/1000/gvfs fuse.gvfsd-fuse", "/media/x fuse.portal"}
        << QStringList{"/ root"};
}

void TestFolders::drives() {
    QFETCH(QStringList, mounts);
    QFETCH(QStringList, drives);
    QList<Drives::Mount> table;
    for (const QString& m : std::as_const(mounts))
        table << Drives::Mount{m.section(u' ', 0, 0), m.section(u' ', 1, 1)};
    // Looked up by the enum's integer value, so this order must follow the order of Drives::Kind.
    const char* const kinds[] = {"root", "removable", "network", "optical"};
    QStringList got;
    for (const Drives::Drive& d : Drives::fromMounts(table))
        got << d.path + u' ' + QLatin1String(kinds[int(d.kind)]);
    QCOMPARE(got, drives);
}

// A drive row starts unread: no rows yet, but hasChildren and canFetchMore say it may have some,
// so a view would show it as one that opens.
void TestFolders::treeReadsFoldersWhenOpened() {
    QVERIFY(makeTree(top(), {"b/", "A/x/", ".hidden/", "c/.git/", "song.mp3"}));
    auto model = treeAt(top());
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex drive = model->index(0, 0);
    QCOMPARE(drive.data().toString(), top());
    QCOMPARE(model->path(drive), top());
    // Unread: nothing yet, but it may have some.
    QCOMPARE(model->rowCount(drive), 0);
    QVERIFY(model->hasChildren(drive));
    QVERIFY(model->canFetchMore(drive));
    QVERIFY(readFolder(*model, drive));
    QVERIFY(!model->canFetchMore(drive));
    // Hidden ".hidden" is left out; the rest are sorted as sortNames does, so "A" comes before
    // "b".
    QCOMPARE(childNames(*model, drive), QStringList({"A", "b", "c"}));
    const QModelIndex a = model->index(0, 0, drive);
    QCOMPARE(model->path(a), top() + "/A");
    QCOMPARE(a.data(FolderTreeModel::KindRole).value<FolderTreeModel::Kind>(),
             FolderTreeModel::Kind::Folder);
    QCOMPARE(model->parent(a), drive);
    // Looked into before being opened: only A has a subfolder to show.
    QVERIFY(model->hasChildren(a));
    // "b" is empty and "c" holds only the hidden ".git", so neither offers children.
    QVERIFY(!model->hasChildren(model->index(1, 0, drive)));
    QVERIFY(!model->hasChildren(model->index(2, 0, drive)));
    QVERIFY(readFolder(*model, a));
    QCOMPARE(childNames(*model, a), QStringList({"x"}));
    // indexOf finds a loaded node by its path; a missing folder, or a path under no drive, gives
    // an invalid index.
    QCOMPARE(model->indexOf(top() + "/A/x"), model->index(0, 0, a));
    QVERIFY(!model->indexOf(top() + "/A/gone").isValid());
    QVERIFY(!model->indexOf(QStringLiteral("/elsewhere")).isValid());
}

// The slot puts the test's folder before each path; "" stands for the drive itself.
void TestFolders::treeLocates_data() {
    QTest::addColumn<QString>("path"); // under the test's folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder") << "/a/b"
                              << "/a/b";
    QTest::newRow("the drive itself") << ""
                                      << "";
    QTest::newRow("with a trailing separator") << "/a/b/"
                                               << "/a/b";
    QTest::newRow("nearest existing parent") << "/a/gone/deeper"
                                             << "/a";
    QTest::newRow("a file: its folder") << "/a/b/song.mp3"
                                        << "/a/b";
    // A hidden folder is still reached when the path asked for goes through it.
    QTest::newRow("through a hidden folder") << "/.config/app"
                                             << "/.config/app";
}

void TestFolders::treeLocates() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QVERIFY(makeTree(top(), {"a/b/song.mp3", "a/c/", ".config/app/"}));
    auto model = treeAt(top());
    // The spy is made before locate, which answers later through the located signal, with the
    // index as its first argument.
    QSignalSpy located(model.get(), &FolderTreeModel::located);
    model->locate(top() + path);
    QVERIFY(located.wait(5000));
    const QModelIndex index = located[0][0].value<QModelIndex>();
    QCOMPARE(model->path(index), top() + expected);
    // Every node on the way is in the tree and read.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        QVERIFY(!model->canFetchMore(up));
    QCOMPARE(model->indexOf(top() + expected), index);
    // On the way to "a", the drive's hidden ".config" stays out of sight.
    if (path.startsWith(QStringLiteral("/a/"))) {
        QCOMPARE(childNames(*model, model->index(0, 0)), QStringList({"a"}));
    } else if (path.startsWith(QStringLiteral("/.config"))) {
        // Shown because it is on the way, among the folders that are shown.
        QCOMPARE(childNames(*model, model->index(0, 0)), QStringList({".config", "a"}));
    }
}

// "/" and the usb folder both hold the path; it must be placed under the usb drive, the one whose
// path matches the most of it.
void TestFolders::treeLocatesWithinTheClosestDrive() {
    QVERIFY(makeTree(top(), {"usb/music/"}));
    const QString usb = top() + "/usb";
    // Built directly, without a work counter.
    FolderTreeModel model(std::make_shared<FolderListing::Source>(), [usb] {
        return QList<Drives::Drive>{{QStringLiteral("/"), Drives::Kind::Root},
                                    {usb, Drives::Kind::Removable}};
    });
    QCOMPARE(model.rowCount(), 2);
    QSignalSpy located(&model, &FolderTreeModel::located);
    model.locate(usb + "/music");
    QVERIFY(located.wait(5000));
    const QModelIndex music = located[0][0].value<QModelIndex>();
    QCOMPARE(model.path(music), usb + "/music");
    QCOMPARE(music.parent(), model.index(1, 0));
    QCOMPARE(model.index(1, 0).data(FolderTreeModel::KindRole).value<FolderTreeModel::Kind>(),
             FolderTreeModel::Kind::Removable);
    // The root drive was not read for it.
    QVERIFY(model.canFetchMore(model.index(0, 0)));
}

// "loop/back" is a link back to "loop", so the path can go on for ever. The tree must show one
// level per read and keep the link names in its paths, not the folder they lead to.
void TestFolders::treeFollowsALinkLoopOnlyAsFarAsOpened() {
    QVERIFY(makeTree(top(), {"loop/"}));
    QVERIFY(QFile::link(top() + "/loop", top() + "/loop/back"));
    auto model = treeAt(top());
    QModelIndex node = model->index(0, 0);
    QString path = top();
    // Four reads open the drive, "loop", and "back" twice; each folder shows just the one child.
    for (const QString name : {"loop", "back", "back", "back"}) {
        QVERIFY(readFolder(*model, node));
        QCOMPARE(childNames(*model, node), QStringList({name}));
        node = model->index(0, 0, node);
        path += u'/' + name;
        QCOMPARE(model->path(node), path);
    }
    QSignalSpy located(model.get(), &FolderTreeModel::located);
    // Two levels deeper than anything opened so far; locate must still reach it and stop there.
    model->locate(top() + "/loop/back/back/back/back/back");
    QVERIFY(located.wait(5000));
    QCOMPARE(model->path(located[0][0].value<QModelIndex>()),
             top() + "/loop/back/back/back/back/back");
}

// StalledSource hangs on the folders in its set until release, and held() counts the calls hanging
// at that moment.
void TestFolders::treeIsNotHeldUpByADeadMount() {
    QVERIFY(makeTree(top(), {"dead/x/", "live/music/"}));
    const QString dead = top() + "/dead";
    auto source = std::make_shared<StalledSource>(QSet<QString>{dead});
    auto model = treeAt(top(), source);
    const QModelIndex drive = model->index(0, 0);
    QSignalSpy read(model.get(), &FolderTreeModel::folderRead);
    model->fetchMore(drive);
    QVERIFY(read.wait(5000));
    QCOMPARE(childNames(*model, drive), QStringList({"dead", "live"}));
    // Looking into the dead folder hangs; the tree goes on.
    QTRY_COMPARE(source->held(), 1);
    model->fetchMore(model->index(0, 0, drive));
    QTRY_COMPARE(source->held(), 2);
    // While its read hangs, "dead" still offers children but has no rows.
    QVERIFY(model->hasChildren(model->index(0, 0, drive)));
    QCOMPARE(model->rowCount(model->index(0, 0, drive)), 0);
    QSignalSpy located(model.get(), &FolderTreeModel::located);
    model->locate(top() + "/live/music");
    QVERIFY(located.wait(5000));
    QCOMPARE(model->path(located[0][0].value<QModelIndex>()), top() + "/live/music");
    // The hanging calls keep the tree busy until the source lets them go; then "dead" is read and
    // shows "x".
    QVERIFY(model->busy());
    source->release();
    QTRY_VERIFY(!model->busy());
    QCOMPARE(childNames(*model, model->index(0, 0, drive)), QStringList({"x"}));
}

// The drive itself hangs, so its first read stays open while reload is called.
void TestFolders::treeReloadDropsLateReads() {
    QVERIFY(makeTree(top(), {"slow/", "b/"}));
    auto source = std::make_shared<StalledSource>(QSet<QString>{top()});
    auto work = std::make_shared<WorkCount>();
    auto model = treeAt(top(), source, work);
    QSignalSpy read(model.get(), &FolderTreeModel::folderRead);
    model->fetchMore(model->index(0, 0));
    QTRY_COMPARE(source->held(), 1);
    model->reload();
    // Right after reload the tree is not busy, and the drive is unread again.
    QVERIFY(!model->busy());
    QVERIFY(model->canFetchMore(model->index(0, 0)));
    source->release();
    // The late answer finds another tree and changes nothing.
    QTRY_COMPARE(work->pending(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(read.size(), 0);
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    // Read again after release, the drive lists its folders sorted: "b" before "slow".
    QVERIFY(readFolder(*model, model->index(0, 0)));
    QCOMPARE(childNames(*model, model->index(0, 0)), QStringList({"b", "slow"}));
}

// Per the checks, setFolder is busy at once, and the listed signal marks the end of a read. The
// mask drops d.txt and the hidden .e.mp3, while case is ignored for c.MP3.
void TestFolders::fileListFollowsTheLatestFolder() {
    QVERIFY(makeTree(
        top(), {"one/a.mp3", "one/B.wma", "one/c.MP3", "one/d.txt", "one/.e.mp3", "two/z.wma"}));
    auto work = std::make_shared<WorkCount>();
    FileListModel model(std::make_shared<FolderListing::Source>(), work);
    model.setMask(QStringLiteral("*.mp3;*.wma"));
    QSignalSpy listed(&model, &FileListModel::listed);
    model.setFolder(top() + "/one");
    QVERIFY(model.busy());
    QVERIFY(listed.wait(5000));
    QCOMPARE(model.names(), QStringList({"a.mp3", "B.wma", "c.MP3"}));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("B.wma"));
    // A new folder empties the list at once; only the latest one fills it.
    listed.clear();
    model.setFolder(top() + "/one");
    model.setFolder(top() + "/two");
    QCOMPARE(model.names(), QStringList());
    QVERIFY(listed.wait(5000));
    // Waiting for every job to end, then delivering queued events, gives the read of "one" a
    // chance to arrive before its absence is checked.
    QTRY_COMPARE(work->pending(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(model.names(), QStringList({"z.wma"}));
    QCOMPARE(model.folder(), top() + "/two");
    // A new mask lists the folder again.
    model.setMask(QStringLiteral("*.txt"));
    // A new mask lists the current folder "two" again: it has no .txt file.
    QTRY_COMPARE(model.names(), QStringList());
    model.setFolder(top() + "/one");
    QTRY_COMPARE(model.names(), QStringList({"d.txt"}));
    // No folder, no files.
    model.setFolder(QString());
    // An empty folder clears the list with no read, so nothing is busy.
    QCOMPARE(model.names(), QStringList());
    QVERIFY(!model.busy());
}

// Reading "dead" hangs; meanwhile "live" must be listed, and the late answer for "dead" must not
// take its place.
void TestFolders::fileListIsNotHeldUpByADeadMount() {
    QVERIFY(makeTree(top(), {"dead/a.mp3", "live/b.mp3"}));
    auto source = std::make_shared<StalledSource>(QSet<QString>{top() + "/dead"});
    auto work = std::make_shared<WorkCount>();
    FileListModel model(source, work);
    model.setMask(QStringLiteral("*.mp3"));
    model.setFolder(top() + "/dead");
    QTRY_COMPARE(source->held(), 1);
    QVERIFY(model.busy());
    QCOMPARE(model.names(), QStringList());
    model.setFolder(top() + "/live");
    QTRY_COMPARE(model.names(), QStringList({"b.mp3"}));
    source->release();
    QTRY_COMPARE(work->pending(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(model.names(), QStringList({"b.mp3"}));
}

void TestFolders::fileListTellsWhyAFolderCannotBeRead() {
    QVERIFY(makeTree(top(), {"here/a.mp3"}));
    // Default constructed: no source or work counter is given.
    FileListModel model;
    model.setMask(QStringLiteral("*.mp3"));
    QSignalSpy listed(&model, &FileListModel::listed);
    model.setFolder(top() + "/gone");
    QVERIFY(listed.wait(5000));
    QCOMPARE(model.error(), ENOENT);
    QCOMPARE(model.names(), QStringList());
    // A folder that reads clears it, and so does one being read.
    model.setFolder(top() + "/here");
    // The error goes back to 0 as soon as a new folder is set, before its read ends.
    QCOMPARE(model.error(), 0);
    QVERIFY(listed.wait(5000));
    QCOMPARE(model.error(), 0);
    QCOMPARE(model.names(), QStringList{"a.mp3"});
}

// Per the checks, checkFiles runs in the background and emits checked with the paths that exist,
// in the order given.
void TestFolders::fileListChecksFilesAwayFromTheWindow() {
    QVERIFY(makeTree(top(), {"music/a.mp3", "music/b.mp3", "dead/c.mp3"}));
    auto source = std::make_shared<StalledSource>(QSet<QString>{top() + "/dead"});
    auto work = std::make_shared<WorkCount>();
    FileListModel model(source, work);
    QSignalSpy checked(&model, &FileListModel::checked);
    const QString a = top() + "/music/a.mp3";
    const QString b = top() + "/music/b.mp3";
    // b.mp3 is removed after the tree is made, so it is gone at check time, like never.mp3, which
    // never existed.
    QVERIFY(QFile::remove(b));
    model.checkFiles({a, b, top() + "/music/never.mp3"});
    QVERIFY(checked.wait(5000));
    QCOMPARE(checked.takeFirst()[0].toStringList(), QStringList{a});
    // A look that hangs holds up nothing; dropped, its answer never comes.
    model.checkFiles({top() + "/dead/c.mp3"});
    QTRY_COMPARE(source->held(), 1);
    // cancelCheck is called while the look still hangs; after release and all work done, no
    // checked signal may come.
    model.cancelCheck();
    source->release();
    QTRY_COMPARE(work->pending(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(checked.size(), 0);
}

// Each name is joined to the folder; a full path is refused if it holds ';' or a line end (\n or
// \r), in the folder part as well.
void TestFolders::importSplit_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("all held") << "/m" << QStringList{"a.mp3", "$1 b.wma", " c .mp3"}
                              << QStringList{"/m/a.mp3", "/m/$1 b.wma", "/m/ c .mp3"}
                              << QStringList{};
    // ";" would end the entry, a line end the line.
    QTest::newRow("names the file cannot hold")
        << "/m" << QStringList{"a;b.mp3", "c.mp3", "d\ne.mp3", "f\rg.wma"}
        << QStringList{"/m/c.mp3"} << QStringList{"/m/a;b.mp3", "/m/d\ne.mp3", "/m/f\rg.wma"};
    // ";" in the folder puts every file under it in refused.
    QTest::newRow("a folder it cannot hold")
        << "/m;x" << QStringList{"a.mp3", "b.mp3"} << QStringList{}
        << QStringList{"/m;x/a.mp3", "/m;x/b.mp3"};
    // Bytes that are not UTF-8 are no reason to refuse.
    QTest::newRow("bytes that are not UTF-8 are held")
        << "/m" << QStringList{rawName("\xa6\xad.mp3")}
        << QStringList{"/m/" + rawName("\xa6\xad.mp3")} << QStringList{};
}

void TestFolders::importSplit() {
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, refused);
    const FolderImport::Split split = FolderImport::split(folder, names);
    QCOMPARE(split.paths, paths);
    QCOMPARE(split.refused, refused);
}

void TestFolders::importNotice() {
    // With nothing refused and nothing gone, the notice is an empty string.
    QCOMPARE(FolderImport::notice({}, {}), QString());
    // gone returns the paths of the first list missing from the second, in the first list's order.
    QCOMPARE(FolderImport::gone({"/m/a", "/m/b", "/m/c"}, {"/m/c", "/m/a"}), QStringList{"/m/b"});
    // Line ends show as marks, so one name stays on one line.
    QCOMPARE(FolderImport::notice({"/m/a;b.mp3", "/m/d\ne.mp3"}, {"/m/gone.mp3"}),
             QStringLiteral("下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n"
                            "/m/a;b.mp3\n/m/d\u240Ae.mp3\n\n"
                            "下列檔案已經不在了, 沒有加入:\n/m/gone.mp3"));
    // A long list names the first ten and counts the rest.
    QStringList many;
    // All 25 names hold ';', so all go in the refused section.
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("/m/%1;.mp3").arg(i);
    // Expected 12 lines: the heading, ten names and one count line.
    const QStringList lines = FolderImport::notice(many, {}).split(u'\n');
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[10], QStringLiteral("/m/9;.mp3"));
    QCOMPARE(lines[11], QStringLiteral("... 另外還有 15 個檔案"));
}

// Qt Test's main for a program without widgets; the event loop it runs is what QSignalSpy::wait
// and QTRY_ need.
QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
