// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "FileFixtures.h"
#include "core/AppError.h"
#include "core/FileName.h"
#include "core/Texts.h"
#include "music/PlaylistFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Tests a playlist format in which each entry is a line of '$', the path, ';' and CR LF. The line
// splitter, the entry parser, the writer and both readers are checked against raw bytes, and then
// against each other through round trips. Each test and each data row gets its own temporary
// directory from init, and path() always names the same list file inside it, so no row sees
// another's file. The later tests place special files, folders and symbolic links at that name and
// compare the error text that errorOf catches, along with what is left on disk afterwards.
class TestPlaylistFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh directory for every test and every row.
    void init() {
        // QTest calls init before every test function and every data row. Replacing the unique_ptr
        // deletes the previous directory and everything a row left in it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void lines_data();
    void lines();
    void entry_data();
    void entry();
    void roundTrip();
    void writtenBytes_data();
    void writtenBytes();
    void writeReplacesTheWholeFile();
    void readPlayList_data();
    void readPlayList();
    void missingFileCreatesNothing();
    void unreadableFile();
    void uncreatableFile();
    void fullDiskKeepsTheOldFile();
    void whatAPathCarries_data();
    void whatAPathCarries();
    void bytesThatAreNotUtf8();
    void playlistThatIsNoFile_data();
    void playlistThatIsNoFile();
    void linkedPlaylist_data();
    void linkedPlaylist();
    void canHold_data();
    void canHold();

private:
    // Every test works on this one name, and tests that need something other than a plain file
    // create it here.
    QString path() const { return m_dir->filePath(QStringLiteral("Mlist.txt")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Rows show that CR LF, a lone CR and a lone LF each end a line, and that LF followed by CR is two
// ends with an empty line between them. A final end adds no empty line, and a NUL byte ends the
// text, so nothing after it reaches the callback.
void TestPlaylistFile::lines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("expected");
    using L = QByteArrayList;
    QTest::newRow("no bytes") << QByteArray() << L{};
    QTest::newRow("no line end") << QByteArray("a") << L{"a"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("text after the last end") << QByteArray("a\r\nb") << L{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << L{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << L{""};
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    QTest::newRow("blank lines stay") << QByteArray("\r\n \r\n") << L{"", " "};
    // The explicit length of 9 keeps the bytes after the NUL, which a plain char* constructor
    // would drop.
    QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << L{"a", "b"};
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << L{};
    QTest::newRow("NUL after a line end") << QByteArray("a\r\n\0b", 5) << L{"a"};
}

void TestPlaylistFile::lines() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, expected);
    QByteArrayList got;
    // The callback receives views, so each one is copied with toByteArray before being stored.
    PlaylistFile::forEachLine(text, [&got](QByteArrayView line) { got << line.toByteArray(); });
    QCOMPARE(got, expected);
}

// Rows trace entry on a line that is first trimmed of low bytes at both ends. The entry starts
// just after the first '$', its length is the index of the first ';' minus one, and it is cut at
// the line end. A length of zero or less, a missing mark, or a blank result gives no entry.
void TestPlaylistFile::entry_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected"); // empty: no entry
    QTest::newRow("as written") << QByteArray("$/music/a.mp3;") << QByteArray("/music/a.mp3");
    QTest::newRow("comment after ;") << QByteArray("$C:\\a.mp3;comment") << QByteArray("C:\\a.mp3");
    // Here '$' is at 2 and ';' is at 4, so 4 - 1 = 3 bytes are taken from index 3, giving "c;d".
    QTest::newRow("length from p2, not from p1") << QByteArray("ab$c;d") << QByteArray("c;d");
    // Here ';' is at 2, so 1 byte is taken from just after the '$' at 3, giving "a".
    QTest::newRow("; before $") << QByteArray("xy;$abcdef") << QByteArray("a");
    QTest::newRow("negative length") << QByteArray(";$abc") << QByteArray();
    QTest::newRow("no ;") << QByteArray("$abc") << QByteArray();
    QTest::newRow("no $") << QByteArray("abc;") << QByteArray();
    QTest::newRow("length 0") << QByteArray("$;") << QByteArray();
    QTest::newRow("blank") << QByteArray("$ ;") << QByteArray();
    QTest::newRow("tab only") << QByteArray("$\t;") << QByteArray();
    QTest::newRow("entry is not trimmed") << QByteArray("$ a.mp3 ;") << QByteArray(" a.mp3 ");
    // Trimming happens before the marks are found. Untrimmed, '$' would be at 2 and ';' at 9, and
    // the result would be 8 bytes, "/a.mp3;\t".
    QTest::newRow("line is trimmed") << QByteArray(" \t$/a.mp3;\t\x01 ") << QByteArray("/a.mp3");
    QTest::newRow("path with ;") << QByteArray("$/m/a;b.mp3;") << QByteArray("/m/a");
    QTest::newRow("path with $") << QByteArray("$/m/$x.mp3;") << QByteArray("/m/$x.mp3");
    // The entry would start past the last byte, so there is none.
    QTest::newRow("$ is the last byte") << QByteArray("ab;$") << QByteArray();
    // Here '$' is at 3 and ';' is at 6, so 5 bytes are wanted from index 4, but only "ab;"
    // remains.
    QTest::newRow("cut at the end of the line") << QByteArray("xyz$ab;") << QByteArray("ab;");
    QTest::newRow("empty line") << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 path") << QByteArray("$/音樂/歌.mp3;") << QByteArray("/音樂/歌.mp3");
    // Bytes from 0x80 up are text, never trimmed.
    QTest::newRow("high bytes around the marks")
        << QByteArray("\xa4\xa4$x;\xa4") << QByteArray("x;\xa4");
}

void TestPlaylistFile::entry() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    const QByteArrayView e = PlaylistFile::entry(line);
    QCOMPARE(e.toByteArray(), expected);
}

void TestPlaylistFile::roundTrip() {
    const QStringList paths = {
        QStringLiteral("/home/me/Music/morning.mp3"), QStringLiteral("/home/me/音樂/起床 歌.wma"),
        QStringLiteral("/home/me/Music/morning.mp3"), QStringLiteral("/tmp/$cash.mp3")};
    PlaylistFile::write(path(), paths);
    // The list starts out non-empty so the comparison shows that ReadPlayList replaces its
    // contents instead of appending to them.
    QStringList list{QStringLiteral("stale")};
    QVERIFY(ReadPlayList(path(), list));
    QCOMPARE(list, paths);
    const PlaylistFile::Contents contents = PlaylistFile::read(path());
    QVERIFY(contents.exists);
    // Four entries written give four lines read. Duplicates and the '$' inside a path survive in
    // their order.
    QCOMPARE(contents.lineCount, 4);
    QCOMPARE(contents.entries, paths);
}

// Expected bytes are given in hex: 24 is '$', 3b is ';' and 0d0a is CR LF. Each path is written as
// '$', the path, ';' and CR LF, with no header.
void TestPlaylistFile::writtenBytes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("empty list: zero bytes") << QStringList{} << QByteArray("");
    QTest::newRow("one path") << QStringList{"/a.mp3"} << QByteArray("242f612e6d70333b0d0a");
    QTest::newRow("two paths, CR LF after the last")
        << QStringList{"/a", "/b c"} << QByteArray("242f613b0d0a242f6220633b0d0a");
    // The file system's bytes, no byte-order mark.
    QTest::newRow("UTF-8 name") << QStringList{"/歌"} << QByteArray("242fe6ad8c3b0d0a");
    // Spaces and ';' are written exactly as given. whatAPathCarries and canHold show what a read
    // makes of them.
    QTest::newRow("written unchanged")
        << QStringList{" /a;b "} << QByteArray("24202f613b62203b0d0a");
}

void TestPlaylistFile::writtenBytes() {
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, hex);
    PlaylistFile::write(path(), entries);
    // Even an empty list leaves a file, zero bytes long.
    QVERIFY(QFileInfo::exists(path()));
    QCOMPARE(readBytes(path()).toHex(), hex);
}

void TestPlaylistFile::writeReplacesTheWholeFile() {
    // The old content is far longer than the new, so the exact comparison shows no stale tail is
    // left.
    writeBytes(path(), QByteArray(4096, 'x'));
    PlaylistFile::write(path(), {QStringLiteral("/a")});
    QCOMPARE(readBytes(path()), QByteArray("$/a;\r\n"));
    // Nothing is left behind beside the file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Mlist.txt"});
}

// Going by these rows, ReadPlayList returns true when at least one line was found, even if no line
// holds an entry. It returns false for zero bytes, a leading NUL, or a lone byte-order mark. Every
// row starts from a list holding "stale".
void TestPlaylistFile::readPlayList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("zero bytes") << QByteArray() << false << QStringList{};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << true << QStringList{};
    QTest::newRow("blank lines only") << QByteArray(" \r\n\t\r\n") << true << QStringList{};
    QTest::newRow("lines without marks") << QByteArray("a.mp3\r\n;$\r\n") << true << QStringList{};
    QTest::newRow("NUL ends the list")
        << QByteArray("$/a;\r\n\0$/b;\r\n", 13) << true << QStringList{"/a"};
    QTest::newRow("NUL first") << QByteArray("\0$/a;\r\n", 7) << false << QStringList{};
    QTest::newRow("duplicates in file order")
        << QByteArray("$/b;\r\n$/a;\r\n$/b;\r\n") << true << QStringList{"/b", "/a", "/b"};
    QTest::newRow("mixed line ends, no last end")
        << QByteArray("$/a;\n$/b;\r$/c;\r\n  $/d;x") << true << QStringList{"/a", "/b", "/c", "/d"};
    // The mark must be skipped. Otherwise the first line would have '$' at 3 and ';' at 6, and 5
    // bytes from index 4 would give "/a;".
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF$/a;\r\n$/b;\r\n") << true << QStringList{"/a", "/b"};
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << false << QStringList{};
    QTest::newRow("good and bad lines")
        << QByteArray("$/a;\r\nrubbish\r\n$ ;\r\n$/b;\r\n") << true << QStringList{"/a", "/b"};
}

void TestPlaylistFile::readPlayList() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    writeBytes(path(), bytes);
    QStringList list{QStringLiteral("stale")};
    QCOMPARE(ReadPlayList(path(), list), result);
    QCOMPARE(list, expected);
}

void TestPlaylistFile::missingFileCreatesNothing() {
    QStringList list{QStringLiteral("stale")};
    // A missing file gives false and an emptied list, and neither reader creates the file.
    QVERIFY(!ReadPlayList(path(), list));
    QVERIFY(list.isEmpty());
    QVERIFY(!QFileInfo::exists(path()));
    QVERIFY(!PlaylistFile::read(path()).exists);
}

void TestPlaylistFile::unreadableFile() {
    // Tests may run as root, whom no file mode stops: a directory at the path
    // is a file that exists and cannot be read.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Mlist.txt")));
    QStringList list{QStringLiteral("stale")};
    // errorOf returns the message raised by the call, or "<no error>" when there is none, as
    // linkedPlaylist expects.
    QCOMPARE(errorOf([&] { ReadPlayList(path(), list); }),
             QStringLiteral("無法開啟檔案 ") + path());
    // The list is emptied even when opening fails.
    QVERIFY(list.isEmpty());
}

// A directory at the path cannot be replaced and is left in place. A path whose folders do not
// exist fails with the same message, and those folders are not created.
void TestPlaylistFile::uncreatableFile() {
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Mlist.txt")));
    QCOMPARE(errorOf([&] { PlaylistFile::write(path(), {QStringLiteral("/a")}); }),
             QStringLiteral("無法建立檔案 ") + path());
    QVERIFY(QFileInfo(path()).isDir());
    const QString nowhere = m_dir->filePath(QStringLiteral("no/such/dir/Mlist.txt"));
    QCOMPARE(errorOf([&] { PlaylistFile::write(nowhere, {}); }),
             QStringLiteral("無法建立檔案 ") + nowhere);
}

void TestPlaylistFile::fullDiskKeepsTheOldFile() {
    const QByteArray before = "$/m/a.mp3;\r\n";
    writeBytes(path(), before);
    // Forty long entries need far more room than the 12-byte file already there.
    const QStringList entries(40, QStringLiteral("/home/me/Music/a long folder name/track.mp3"));
    QString error;
    onAFullDisk(200, [&] { error = errorOf([&] { PlaylistFile::write(path(), entries); }); });
    QCOMPARE(error, QStringLiteral("無法建立檔案 ") + path());
    // After the failed write the old bytes are intact, and the listing shows no partial or extra
    // file next to them.
    QCOMPARE(readBytes(path()), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Mlist.txt"});
}

// A path saved and read back: what the line rule lets through.
void TestPlaylistFile::whatAPathCarries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("readBack");
    // This adds a row that expects the entry back exactly as written.
    const auto same = [](const char* name, const QString& entry) {
        QTest::newRow(name) << entry << QStringList{entry};
    };
    same("spaces at both ends", QStringLiteral(" /m/ a.mp3 "));
    same("a tab at the end", QStringLiteral("/m/a.mp3\t"));
    same("$ inside", QStringLiteral("/m/$1 $2.mp3"));
    same("$ first", QStringLiteral("$/m/a.mp3"));
    same("Chinese", QStringLiteral("/home/我/音樂/早安 歌.wma"));
    same("other scripts", QStringLiteral("/m/Ünïcødé ☀ 🎵.mp3"));
    // Only the part before the first ';' is read back.
    QTest::newRow("; cuts the path") << QStringLiteral("/m/a;b.mp3") << QStringList{"/m/a"};
    // The entry is written as "$/m/a" and "b.mp3;" on separate lines. The first line has no ';'
    // and the second has no '$', so neither yields an entry.
    QTest::newRow("a line break splits it into two lines without both marks")
        << QStringLiteral("/m/a\nb.mp3") << QStringList{};
    QTest::newRow("so does a lone CR") << QStringLiteral("/m/a\rb.mp3") << QStringList{};
    // The bytes "$/m/x;\n$y.mp3;\r\n" split into the lines "$/m/x;" and "$y.mp3;", which give two
    // entries.
    QTest::newRow("a line break can make two entries of one")
        << QStringLiteral("/m/x;\n$y.mp3") << QStringList{"/m/x", "y.mp3"};
    // A blank entry is written but dropped on reading.
    QTest::newRow("blank") << QStringLiteral(" \t ") << QStringList{};
}

void TestPlaylistFile::whatAPathCarries() {
    QFETCH(QString, entry);
    QFETCH(QStringList, readBack);
    // The fixed entries on each side show that whatever the middle entry does, it leaves its
    // neighbours intact.
    PlaylistFile::write(path(), {QStringLiteral("/first.mp3"), entry, QStringLiteral("/last.mp3")});
    QStringList list;
    QVERIFY(ReadPlayList(path(), list));
    QCOMPARE(list, QStringList{"/first.mp3"} + readBack + QStringList{"/last.mp3"});
}

void TestPlaylistFile::bytesThatAreNotUtf8() {
    // A Big5 name, from an old list or from a folder: the entry keeps its
    // bytes, so it still names the file when it is played or saved again.
    const QByteArray big5 = "$/m/\xa5\xbf \xad\xb5\xbc\xd6.mp3;\r\n$/m/\xe6\x97\xa9.mp3;\r\n";
    writeBytes(path(), big5);
    // The first entry's bytes are not valid UTF-8, yet FileName::encode gives back the exact bytes
    // of the file. The second entry is valid UTF-8 and is decoded as text.
    const QStringList entries = PlaylistFile::read(path()).entries;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(FileName::encode(entries[0]), QByteArray("/m/\xa5\xbf \xad\xb5\xbc\xd6.mp3"));
    QCOMPARE(entries[1], QStringLiteral("/m/早.mp3"));
    QStringList playList;
    QVERIFY(ReadPlayList(path(), playList));
    QCOMPARE(playList, entries);
    PlaylistFile::write(path(), entries);
    // Writing the entries back reproduces the file byte for byte.
    QCOMPARE(readBytes(path()), big5);
}

// canHold is false for exactly the characters that change a path on a round trip: ';', LF and CR.
void TestPlaylistFile::canHold_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("held");
    QTest::newRow("plain") << QStringLiteral("/m/a.mp3") << true;
    QTest::newRow("spaces, tabs and $") << QStringLiteral(" /m/$1\t a.mp3 ") << true;
    // FileName::decode builds the string from raw bytes that are not UTF-8, as the reader does for
    // such names.
    QTest::newRow("bytes that are not UTF-8") << FileName::decode("/m/\xa5\xbf.mp3") << true;
    QTest::newRow(";") << QStringLiteral("/m/a;b.mp3") << false;
    QTest::newRow("a line feed") << QStringLiteral("/m/a\nb.mp3") << false;
    QTest::newRow("a carriage return") << QStringLiteral("/m/a\rb.mp3") << false;
}

void TestPlaylistFile::canHold() {
    QFETCH(QString, path);
    QFETCH(bool, held);
    QCOMPARE(PlaylistFile::canHold(path), held);
    // What it says is what a save and a read give back.
    PlaylistFile::write(this->path(), {path});
    // For every row, canHold's answer must match whether a write followed by a read returns the
    // path unchanged.
    QCOMPARE(PlaylistFile::read(this->path()).entries == QStringList{path}, held);
}

void TestPlaylistFile::playlistThatIsNoFile_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a FIFO") << "link to fifo";
    QTest::newRow("a socket") << "socket";
    // Read, it would never end.
    QTest::newRow("a link to a device") << "link to device";
}

// This builds at the list's name a FIFO, a link to a FIFO, a bound Unix socket, or a link to
// /dev/zero. It then checks that each reader and the writer refuse it without changing what is
// there.
void TestPlaylistFile::playlistThatIsNoFile() {
    QFETCH(QString, what);
    const QString fifo = m_dir->filePath(QStringLiteral("fifo"));
    const QByteArray name = QFile::encodeName(path());
    int socketFd = -1;
    if (what == u"fifo") {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (what == u"link to fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path()));
    } else if (what == u"socket") {
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size, and the name must fit in it together with its terminating NUL
        // for qstrcpy.
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, name.constData());
        // Binding creates the socket's file at the list's path.
        QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
    }
    // The guard closes the descriptor on every exit from this point on, including an early return
    // from a failed comparison.
    const auto closeSocket = qScopeGuard([socketFd] {
        if (socketFd >= 0)
            close(socketFd);
    });
    const auto kind = [&] {
        struct stat status {};
        // lstat does not follow links, so a link reports as a link. The result is the type bits of
        // the path itself, or 0 if nothing is there.
        return lstat(name.constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    const mode_t before = kind();
    // Refused at once, naming the file, by every reader: nothing waits for a
    // writer that may never come.
    const QString refusal = Texts::dataFileNotRegular().arg(path());
    QStringList list{QStringLiteral("stale")};
    QCOMPARE(errorOf([&] { ReadPlayList(path(), list); }), refusal);
    QVERIFY(list.isEmpty());
    QCOMPARE(errorOf([&] { PlaylistFile::openForEditing(path()); }), refusal);
    // Nor is it written over, nor through.
    QCOMPARE(errorOf([&] { PlaylistFile::write(path(), {QStringLiteral("/a")}); }),
             what.startsWith(u"link") ? Texts::dataFileForeignLink().arg(path()) : refusal);
    // The same type before and after shows that nothing was replaced, removed or created at the
    // path.
    QCOMPARE(kind(), before);
}

void TestPlaylistFile::linkedPlaylist_data() {
    QTest::addColumn<QString>("target"); // what Mlist.txt leads to
    QTest::addColumn<bool>("written");
    QTest::newRow("the user's own file") << "own" << true;
    QTest::newRow("a link to the user's own file") << "chain" << true;
    QTest::newRow("another user's file") << "other" << false;
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a folder") << "folder" << false;
}

// Creates a target under "elsewhere", points the list's name at it through one or two links, then
// writes a new list and checks where the bytes went.
void TestPlaylistFile::linkedPlaylist() {
    QFETCH(QString, target);
    QFETCH(bool, written);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere")));
    QString file = m_dir->filePath(QStringLiteral("elsewhere/list.txt"));
    const QByteArray before = "$/m/old.mp3;\r\n";
    if (target == u"folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere/list.txt")));
    } else if (target != u"nothing") {
        writeBytes(file, before);
        // The 0640 mode lets the written case show that the target keeps its permissions after the
        // write.
        QCOMPARE(chmod(QFile::encodeName(file).constData(), 0640), 0);
    }
    if (target == u"other") {
        // Root owns every file it makes: it gives this one away. Anyone
        // else finds one of root's.
        if (geteuid() == 0)
            QCOMPARE(chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        else
            file = QStringLiteral("/etc/passwd");
    }
    // The chain case goes list name → middle → file, so the link is followed through more than one
    // step.
    if (target == u"chain") {
        const QString middle = m_dir->filePath(QStringLiteral("middle"));
        QVERIFY(QFile::link(file, middle));
        QVERIFY(QFile::link(middle, path()));
    } else {
        QVERIFY(QFile::link(file, path()));
    }
    const QByteArray old = readBytes(file);
    // This snapshot includes links and hidden entries, so the final comparison catches any
    // temporary file or replaced link left behind.
    const QStringList dir =
        QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

    const QString error =
        errorOf([&] { PlaylistFile::write(path(), {QStringLiteral("/m/new.mp3")}); });
    // The link stays a link either way.
    QVERIFY(QFileInfo(path()).isSymLink());
    if (written) {
        QCOMPARE(error, QStringLiteral("<no error>"));
        // The write goes through the link into the target itself, and the target keeps mode 0640.
        QCOMPARE(readBytes(file), QByteArray("$/m/new.mp3;\r\n"));
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(file).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    } else {
        QCOMPARE(error, Texts::dataFileForeignLink().arg(path()));
        QCOMPARE(readBytes(file), old);
        // A link to nothing does not lead the writer to create the target.
        QVERIFY(target != u"nothing" || !QFileInfo::exists(file));
    }
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             dir);
}

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file must be included
// after it. The macro supplies a main that runs without a GUI.
QTEST_GUILESS_MAIN(TestPlaylistFile)
#include "tst_playlistfile.moc"
