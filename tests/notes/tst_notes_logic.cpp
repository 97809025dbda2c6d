// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "core/AppError.h"
#include "core/DateText.h"
#include "core/Formats.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "notes/NoteSqlite.h"
#include "notes/NoteStore.h"
#include "notes/NoteTableModel.h"
#include "notes/Notebook.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Column names as QStrings, used to address columns by name in every store call. The hand-written
// SQL below spells the same names inside its own quotes, and valuesKeepTheirKind looks them up
// with indexOf, so the two spellings must agree.
const QString kDue = Names::noteDueColumn.toString();
const QString kTitle = Names::noteTitleColumn.toString();
const QString kContent = Names::noteContentColumn.toString();
// Every note the helpers write is due on this day. testNow lies twelve days before it, so notes on
// kDay count as future for the entry rules and as due for reminder checks made on kDay itself.
const QDate kDay(2026, 12, 24);
// The tests expect errorOf to return exactly this text when the wrapped call throws nothing.
// Comparing against it, rather than against an empty string, makes a failing call show its message
// in the test output.
const QString kNoError = QStringLiteral("<no error>");

// Builds a DateTimeValue from a time of day on kDay unless another date is given. For example,
// at(9, 0, 0) is 09:00:00 on 2026-12-24, and at(7, 8, 9, kDay.addDays(1)) is 07:08:09 on the 25th.
DateTimeValue at(int h, int m, int s, QDate d = kDay) {
    return DateTimeValue::encode(d, h, m, s);
}

// Appends `count` notes titled prefix0, prefix1, ...
void addNotes(NoteStore& store, int count, const QString& prefix = QStringLiteral("t"),
              const QString& content = QStringLiteral("內容\r\n第二行")) {
    // Note i is due at 09:00 plus i minutes, so note 3 falls at 09:03. Store order, title order
    // and due order therefore agree. Each note is appended, filled and posted before the next
    // append, so none is left pending.
    for (int i = 0; i < count; ++i) {
        store.append();
        store.setDateTime(kDue, at(9, 0, 0).addMinutes(i));
        store.setText(kTitle, prefix + QString::number(i));
        store.setText(kContent, content);
        store.post();
    }
}

// A notebook file of `count` notes, loaded into `store`.
void makeNotebook(NoteStore& store, const QString& path, int count) {
    // Saving and loading again puts the store in the state a fresh load gives: cursor on the first
    // note, Browse state, nothing pending. The cursor table's "loaded" rows depend on that
    // starting point.
    store.openEmpty(NoteStore::noteColumns());
    addNotes(store, count);
    store.save(path);
    store.load(path);
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty file
// compare equal here.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// If QVERIFY or QCOMPARE fails here, it returns from this helper only. The failure is still
// recorded against the running test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Reads the title of each row by index through textAt rather than by stepping the cursor. The
// result is in store order.
QStringList titles(const NoteStore& store) {
    QStringList out;
    const int col = store.columnIndex(kTitle);
    for (int r = 0; r < store.recordCount(); ++r)
        out << store.textAt(r, col);
    return out;
}

// SQL run straight on a notebook file, for files the program never writes
// itself: hand-made, damaged, or left behind by a writer that died.
class Sql {
public:
    // Without `create`, a missing file fails to open. The message is then kept in m_error, and
    // every later rows() call returns empty at once because its loop checks m_error first.
    explicit Sql(const QString& path, bool create = false) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    // The object owns the handle and closes it once; copying is deleted so two objects can never
    // close the same handle. sqlite3_close_v2 accepts a null handle.
    ~Sql() { sqlite3_close_v2(m_db); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    // Every row's columns as text (bytes as hex); empty with error() set on failure.
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = utf8.constData();
        while (m_error.isEmpty() && *tail) {
            if (sqlite3_prepare_v2(m_db, tail, -1, &stmt, &tail) != SQLITE_OK) {
                m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
                break;
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                QStringList row;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    // A NULL column gives a null pointer, which is read as "". A NULL and an empty
                    // text therefore produce the same cell in the result.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                    row << QString::fromUtf8(text ? text : "");
                }
                out << row;
            }
            // Trailing blanks or a trailing comment prepare to a null statement. Stepping a null
            // statement does not return SQLITE_DONE, and the `stmt` check keeps that case from
            // being recorded as an error.
            if (rc != SQLITE_DONE && stmt)
                m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        // Any error discards every row, including rows from statements that ran before it. The
        // error is never cleared, so this object answers empty to every later call.
        return m_error.isEmpty() ? out : QList<QStringList>();
    }
    // Runs the script for its effects only. It returns false once any error has been recorded on
    // this object, including one from an earlier call.
    bool exec(const QString& sql) {
        rows(sql);
        return m_error.isEmpty();
    }
    // The raw UTF-8 bytes SQLite hands out for a text.
    QByteArray utf8(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        QByteArray out;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                             sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    QString error() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// Gives "ok" for a sound file. Otherwise it returns the first line the check reports, or the open
// or prepare error when no row came back.
QString integrity(const QString& path) {
    Sql sql(path);
    const QList<QStringList> rows = sql.rows(QStringLiteral("PRAGMA integrity_check"));
    return rows.isEmpty() ? sql.error() : rows[0][0];
}

// The files in a directory: a save leaves nothing of its own behind.
QStringList filesIn(const QString& dir) {
    // Hidden entries are included so that leftover sidecars such as "-journal", "-wal" or ".new-"
    // files show up. Sorting by name keeps comparisons with fixed lists stable.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The byte offset of the n-th (from 0) appearance of `name` in a file that
// holds its texts as UTF-16LE, as the notebooks the program writes do.
qsizetype utf16At(const QByteArray& bytes, const QString& name, int n) {
    // The needle is the QString's UTF-16 code units in host byte order, which matches the file's
    // UTF-16LE bytes on a little-endian host. Each search starts one byte after the previous hit.
    // If the hits are at 100, 300 and 500, n = 2 gives 500, and with fewer than n + 1 hits the
    // result is -1.
    const QByteArray needle(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        at = bytes.indexOf(needle, at + 1);
        if (at < 0)
            break;
    }
    return at;
}

// Returns the permission bits together with the setuid, setgid and sticky bits, masked with 07777.
// It returns 0 when stat fails, and 0 never equals the modes the tests expect.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The kinds must match first, so integer 5 and double 5.0 count as different. Doubles are compared
// by their bit pattern, so 0.0 and -0.0 differ even though == would call them equal.
bool sameBits(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

// A notebook file of these notes, due at their times on kDay.
struct Note {
    QTime due;
    QString title;
    QString content = QStringLiteral("c");
};

// Writes the notes through a fresh NoteStore, not through Notebook, so no entry rule applies;
// notes due in the past or with blank text are accepted. It returns the path so calls can sit
// inside a declaration. Milliseconds in `due` are dropped.
QString writeNotebook(const QString& path, const QList<Note>& notes) {
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    for (const Note& n : notes) {
        store.append();
        store.setDateTime(
            kDue, DateTimeValue::encode(kDay, n.due.hour(), n.due.minute(), n.due.second()));
        store.setText(kTitle, n.title);
        store.setText(kContent, n.content);
        store.post();
    }
    store.save(path);
    return path;
}

// The moment the notebook tests run at: noon, twelve days before kDay.
DateTimeValue testNow() {
    // Noon on 2026-12-12. In the entry rules, a due time of 11:59:59 that day is in the past,
    // while 12:00:00 exactly is accepted.
    return DateTimeValue::encode(QDate(2026, 12, 12), 12, 0, 0);
}

// Loads the file into a separate store, so the caller's store, cursor and pending change stay
// untouched. It returns the number of notes. A load failure is thrown out of this helper to the
// caller.
int titlesOnFile(const QString& path, QStringList* out = nullptr) {
    NoteStore file;
    file.load(path);
    if (out)
        *out = titles(file);
    return file.recordCount();
}

// Doubles are printed with 17 significant digits, which is enough to tell any two distinct doubles
// apart. A failure can then show 0.1 against 0.10000000000000001, or -0 against 0.
QString describe(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QStringLiteral("double %1").arg(v.toDouble(), 0, 'g', 17);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(v.typeName()), v.toString());
}
} // namespace

// Each slot ending in _data supplies rows to the slot of the same name without the suffix. QtTest
// runs the slots in the order they are declared.
class TestNotesLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cursor_data();
    void cursor();
    void closedStoreFails_data();
    void closedStoreFails();
    void closedStoreFlags();
    void emptyStoreErrors();
    void roundTrip();
    void saveReplacesTheRows();
    void saveCreatesAMissingFile();
    void loadFailures_data();
    void loadFailures();
    void failedSaveLeavesFileWhole_data();
    void failedSaveLeavesFileWhole();
    void killedSaveLeavesANotebook_data();
    void killedSaveLeavesANotebook();
    void diskFullMidSaveLeavesOldNotebook();
    void saveOverDamagedNotebook_data();
    void saveOverDamagedNotebook();
    void saveSettlesWhatTheOldFileLeft_data();
    void saveSettlesWhatTheOldFileLeft();
    void saveKeepsTheFileItself();
    void valuesKeepTheirKind_data();
    void valuesKeepTheirKind();
    void noHalfCharacterIsWritten();
    void gridModel();
    void batchTellsListenersOnce();
    void emptyNotebookIsShipped();
    void saveKeepsWhatElseTheFileHolds();
    void linkedNotebook_data();
    void linkedNotebook();
    void notebookThatIsNoFile_data();
    void notebookThatIsNoFile();
    void notebookOpens();
    void entryRules_data();
    void entryRules();
    void editEntry();
    void removeClearSaveReload();
    void failedReloadKeepsTheNotes();
    void reminderCheck_data();
    void reminderCheck();
    void savePendingChanges();
};

// Each row loads `notes` notes through makeNotebook, runs the space-separated script, and then
// states the flags, position, count and current title expected. A recNo of -1 means there is no
// current record.
void TestNotesLogic::cursor_data() {
    QTest::addColumn<int>("notes");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title"); // of the current record; "" when there is none

    // After a load the cursor is on note 0 with BOF set and EOF clear. An empty notebook has both
    // flags set and recNo -1.
    QTest::newRow("loaded: on the first") << 3 << "" << true << false << 0 << 3 << "t0";
    QTest::newRow("loaded empty") << 0 << "" << true << true << -1 << 0 << "";
    QTest::newRow("first on empty") << 0 << "first" << true << true << -1 << 0 << "";
    QTest::newRow("last") << 3 << "last" << false << true << 2 << 3 << "t2";
    QTest::newRow("last on empty") << 0 << "last" << true << true << -1 << 0 << "";
    QTest::newRow("next") << 3 << "next" << false << false << 1 << 3 << "t1";
    QTest::newRow("next onto the last") << 3 << "next next" << false << false << 2 << 3 << "t2";
    // From note 0, the first two nexts reach note 2. The third cannot move, so recNo stays 2 and
    // EOF is set. EOF is a flag on a real record, not a position past the end.
    QTest::newRow("next past the last stays")
        << 3 << "next next next" << false << true << 2 << 3 << "t2";
    QTest::newRow("next at EOF does nothing")
        << 3 << "last next next" << false << true << 2 << 3 << "t2";
    // With a single note, next cannot move. It sets EOF and clears the BOF that the load had set.
    QTest::newRow("one note: next sets EOF, clears BOF")
        << 1 << "next" << false << true << 0 << 1 << "t0";
    // Prior from note 0 stays on note 0 and sets BOF, mirroring next at the last note.
    QTest::newRow("prior before the first stays")
        << 3 << "next prior prior" << true << false << 0 << 3 << "t0";
    QTest::newRow("prior from EOF") << 3 << "last prior" << false << false << 1 << 3 << "t1";
    // Moving to another row clears EOF. Moving to the row already current (row 2 after last)
    // leaves the flags as they were.
    QTest::newRow("move to a row clears EOF")
        << 3 << "last move1" << false << false << 1 << 3 << "t1";
    QTest::newRow("move to the current row keeps EOF")
        << 3 << "last move2" << false << true << 2 << 3 << "t2";
    // While an append is pending there is no current stored record, so recNo is -1. The pending
    // note is not counted until it is posted.
    QTest::newRow("append is pending") << 3 << "append" << false << false << -1 << 3 << "";
    QTest::newRow("append, post: new last")
        << 3 << "append title=new post" << false << false << 3 << 4 << "new";
    // Cancelling an append returns the cursor to the row it was on before the append, here row 1,
    // and restores its flags.
    QTest::newRow("append, cancel: back where it was")
        << 3 << "move1 append title=new cancel" << false << false << 1 << 3 << "t1";
    QTest::newRow("append, cancel: flags back")
        << 3 << "last append cancel" << false << true << 2 << 3 << "t2";
    QTest::newRow("append on empty, cancel")
        << 0 << "append cancel" << true << true << -1 << 0 << "";
    QTest::newRow("append on empty, post")
        << 0 << "append title=x post" << false << false << 0 << 1 << "x";
    // A second append posts the first. The script starts with one note, posts "a", then posts "b",
    // giving three notes with "b" last at row 2.
    QTest::newRow("append twice posts the first")
        << 1 << "append title=a append title=b post" << false << false << 2 << 3 << "b";
    QTest::newRow("edit, cancel: unchanged")
        << 3 << "move1 edit title=new cancel" << false << false << 1 << 3 << "t1";
    QTest::newRow("edit, post") << 3 << "move1 edit title=new post" << false << false << 1 << 3
                                << "new";
    // The title is set while editing note 0. The next moves the cursor and posts the edit, and
    // prior returns to read the posted title.
    QTest::newRow("a move posts a pending edit")
        << 3 << "edit title=new next prior" << false << false << 0 << 3 << "new";
    QTest::newRow("cancel with nothing pending")
        << 3 << "cancel" << true << false << 0 << 3 << "t0";
    // Deleting row 1 of three makes the former row 2 current at the same index. Deleting the last
    // row makes the new last row current instead.
    QTest::newRow("delete: the next becomes current")
        << 3 << "move1 delete" << false << false << 1 << 2 << "t2";
    QTest::newRow("delete the first") << 3 << "delete" << false << false << 0 << 2 << "t1";
    QTest::newRow("delete at the end: the new last")
        << 3 << "last delete" << false << false << 1 << 2 << "t1";
    QTest::newRow("delete the only note") << 1 << "delete" << true << true << -1 << 0 << "";
    QTest::newRow("delete all from the first")
        << 3 << "first delete delete delete" << true << true << -1 << 0 << "";
    // Deleting during an append drops the pending note only. The cursor returns to where the load
    // left it, and the stored count stays 3.
    QTest::newRow("delete while appending drops the new one")
        << 3 << "append title=x delete" << true << false << 0 << 3 << "t0";
    // Deleting during an edit removes the row being edited, and the unposted title goes with it.
    QTest::newRow("delete while editing drops the change")
        << 3 << "move1 edit title=x delete" << false << false << 1 << 2 << "t2";
}

void TestNotesLogic::cursor() {
    QFETCH(int, notes);
    QFETCH(QString, script);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    QFETCH(int, recNo);
    QFETCH(int, count);
    QFETCH(QString, title);

    QTemporaryDir dir;
    NoteStore store;
    makeNotebook(store, dir.filePath(QStringLiteral("note.dat")), notes);
    // Each script word is one call. "moveN" moves to row N, and "title=X" sets the title of the
    // pending record. An unknown word fails the row, so a misspelt script cannot pass unnoticed.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"first")
            store.first();
        else if (step == u"last")
            store.last();
        else if (step == u"next")
            store.next();
        else if (step == u"prior")
            store.prior();
        else if (step.startsWith(u"move"))
            store.moveTo(step.mid(4).toInt());
        else if (step == u"append")
            store.append();
        else if (step == u"edit")
            store.edit();
        else if (step == u"post")
            store.post();
        else if (step == u"cancel")
            store.cancel();
        else if (step == u"delete")
            store.remove();
        else if (step.startsWith(u"title="))
            store.setText(kTitle, step.mid(6));
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(store.bof(), bof);
    QCOMPARE(store.eof(), eof);
    QCOMPARE(store.recNo(), recNo);
    QCOMPARE(store.recordCount(), count);
    // A pending append has no stored current record, yet its title can still be read. The title
    // check therefore reads the column whenever something is pending.
    const bool pending = store.state() != NoteStore::State::Browse;
    // When no title is expected and nothing is pending, the column is not read, because reading
    // with no current record would throw. QString() and "" compare equal here.
    QCOMPARE(title.isEmpty() && !pending ? QString() : store.text(kTitle), title);
    // With no current record and nothing pending, reading a column must fail with the
    // no-current-record text.
    if (recNo < 0 && !pending)
        QCOMPARE(errorOf([&] { store.text(kTitle); }), Texts::storeNoCurrentRecord());
}

void TestNotesLogic::closedStoreFails_data() {
    // One row per store operation. Each one, including recordCount and save, must fail with the
    // closed-store text on a store that is not open. The save path cannot be written, so no file
    // is left behind whichever error comes.
    QTest::addColumn<std::function<void(NoteStore&)>>("operation");
    using Op = std::function<void(NoteStore&)>;
    QTest::newRow("first") << Op([](NoteStore& s) { s.first(); });
    QTest::newRow("last") << Op([](NoteStore& s) { s.last(); });
    QTest::newRow("next") << Op([](NoteStore& s) { s.next(); });
    QTest::newRow("prior") << Op([](NoteStore& s) { s.prior(); });
    QTest::newRow("move") << Op([](NoteStore& s) { s.moveTo(0); });
    QTest::newRow("append") << Op([](NoteStore& s) { s.append(); });
    QTest::newRow("edit") << Op([](NoteStore& s) { s.edit(); });
    QTest::newRow("post") << Op([](NoteStore& s) { s.post(); });
    QTest::newRow("cancel") << Op([](NoteStore& s) { s.cancel(); });
    QTest::newRow("delete") << Op([](NoteStore& s) { s.remove(); });
    QTest::newRow("record count") << Op([](NoteStore& s) { s.recordCount(); });
    QTest::newRow("read a column") << Op([](NoteStore& s) { s.text(kTitle); });
    QTest::newRow("write a column") << Op([](NoteStore& s) { s.setText(kTitle, {}); });
    QTest::newRow("save") << Op([](NoteStore& s) { s.save(QStringLiteral("/nonexistent/x")); });
}

// Two phases: a store that was never opened, then one that was opened, filled and closed. Both
// must fail with the same text.
void TestNotesLogic::closedStoreFails() {
    QFETCH(std::function<void(NoteStore&)>, operation);
    NoteStore store;
    QCOMPARE(errorOf([&] { operation(store); }), Texts::storeClosed());
    // A store closed after use fails the same way.
    store.openEmpty(NoteStore::noteColumns());
    addNotes(store, 2);
    store.close();
    QCOMPARE(errorOf([&] { operation(store); }), Texts::storeClosed());
}

// A closed store reports BOF and EOF together with recNo -1, just like an empty open store. One
// posted note clears both flags, and closing sets them again.
void TestNotesLogic::closedStoreFlags() {
    NoteStore store;
    QVERIFY(!store.isOpen());
    QVERIFY(store.bof() && store.eof());
    QCOMPARE(store.recNo(), -1);
    store.openEmpty(NoteStore::noteColumns());
    addNotes(store, 1);
    QVERIFY(!store.bof() && !store.eof());
    store.close();
    QVERIFY(store.bof() && store.eof());
}

// An open store with no notes refuses remove, edit and column reads for lack of a current record.
void TestNotesLogic::emptyStoreErrors() {
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    QCOMPARE(errorOf([&] { store.remove(); }), Texts::storeNoCurrentRecord());
    QCOMPARE(errorOf([&] { store.edit(); }), Texts::storeNoCurrentRecord());
    QCOMPARE(errorOf([&] { store.dateTime(kDue); }), Texts::storeNoCurrentRecord());
    addNotes(store, 1);
    // Writing a column in Browse state is refused. Only edit or append opens the current record
    // for writing.
    QCOMPARE(errorOf([&] { store.setText(kTitle, QStringLiteral("x")); }),
             Texts::storeNotEditing());
    // An unknown column name is refused, and the message names that column.
    QCOMPARE(errorOf([&] { store.text(QStringLiteral("備註")); }),
             Texts::storeFieldNotFound().arg(QStringLiteral("備註")));
    // With one note, row 1 is out of range, and the message carries the index.
    QCOMPARE(errorOf([&] { store.moveTo(1); }), Texts::listIndexOutOfBounds().arg(1));
    store.edit();
    // Setting text on a date column parses it. Text that does not parse is refused with that text
    // in the message, while "2026/12/25 07:08:09" is taken as 07:08:09 on the day after kDay.
    QCOMPARE(errorOf([&] { store.setText(kDue, QStringLiteral("明天")); }),
             Texts::storeNotADateTime().arg(QStringLiteral("明天")));
    store.setText(kDue, QStringLiteral("2026/12/25 07:08:09"));
    store.post();
    QCOMPARE(store.dateTime(kDue), at(7, 8, 9, kDay.addDays(1)));
    QCOMPARE(store.text(kTitle), QStringLiteral("t0"));
}

void TestNotesLogic::roundTrip() {
    // Every kind of value, in the note columns and in columns of other kinds,
    // in a notebook made by hand.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.dat"));
    // A day count written with 17 significant digits, so the SQL literal holds exactly the double
    // the encoder produced.
    const auto days = [](DateTimeValue v) { return QString::number(v.days(), 'g', 17); };
    {
        // A hand-made table with three extra columns: "優先" with no declared type, a name with a
        // doubled quote inside it, and a second DATETIME column. The rows hold spaces, CR LF
        // pairs, control characters, quotes, an emoji, an integer, a real, bytes and NULLs.
        Sql sql(source, true);
        QVERIFY2(
            sql.exec(
                QStringLiteral(
                    R"(CREATE TABLE notes ("日期時間" DATETIME, "標題" TEXT, "內容" TEXT, "優先",
                                                 "say ""hi""" TEXT, "完成" DATETIME);
                            INSERT INTO notes VALUES
                              (%1, '  午夜  ', '第一行' || char(13, 10) || '第二行' || char(13, 10),
                               -9007199254740993, '', NULL),
                              (%2, NULL, 'tab' || char(9) || '<&> "q" ''a'' 😀', 2.5, NULL, %3),
                              (NULL, '控制' || char(1) || '字元', 'x', x'0001ff', '42', NULL))")
                    .arg(days(at(0, 0, 0)), days(at(23, 59, 59)),
                         days(DateTimeValue(at(1, 2, 3).days() + 0.5 / 86400)))),
            qPrintable(sql.error()));
    }
    NoteStore store;
    store.load(source);
    // The columns are read from the file: "優先" comes back as Other, the quoted name without its
    // SQL quoting, and "完成" as DateTime. After the load the cursor is on row 0.
    QCOMPARE(store.recordCount(), 3);
    QCOMPARE(store.columns().size(), 6);
    QCOMPARE(store.columns()[3], (NoteColumn{QStringLiteral("優先"), NoteColumnType::Other}));
    QCOMPARE(store.columns()[4].name, QStringLiteral("say \"hi\""));
    QCOMPARE(store.columns()[5].type, NoteColumnType::DateTime);
    QCOMPARE(store.dateTime(kDue), at(0, 0, 0));
    QCOMPARE(store.text(kTitle), QStringLiteral("  午夜  "));
    QCOMPARE(store.text(kContent), QStringLiteral("第一行\r\n第二行\r\n"));
    QCOMPARE(store.textAt(0, 3), QStringLiteral("-9007199254740993"));
    QCOMPARE(store.textAt(1, 2), QStringLiteral("tab\t<&> \"q\" 'a' 😀"));
    QCOMPARE(store.textAt(1, 3), QStringLiteral("2.5"));
    QCOMPARE(store.dateTimeAt(1, 5).time(), QTime(1, 2, 3, 500));
    QCOMPARE(store.textAt(2, 1), QStringLiteral("控制\x01字元"));
    // A bytes cell is shown as the fixed Formats::blob text, not as its bytes.
    QCOMPARE(store.textAt(2, 3), Formats::blob);
    QCOMPARE(store.textAt(2, 4), QStringLiteral("42"));

    // Saved and read back, every value keeps its kind.
    const QString dat = dir.filePath(QStringLiteral("note.dat"));
    // The store is saved to a second file. Both files are then read raw and compared cell by cell
    // with sameBits, so every cell must keep its kind and its exact bits.
    store.save(dat);
    NoteStore loaded;
    loaded.load(dat);
    QCOMPARE(loaded.columns(), store.columns());
    QCOMPARE(loaded.recordCount(), 3);
    const NoteRows made = NoteSqlite::read(source);
    const NoteRows saved = NoteSqlite::read(dat);
    // Checking the counts first keeps the loop from indexing past the end of the saved cells.
    QCOMPARE(saved.cells.size(), made.cells.size());
    for (qsizetype i = 0; i < made.cells.size(); ++i)
        QVERIFY2(sameBits(saved.cells[i], made.cells[i]),
                 qPrintable(describe(saved.cells[i]) + QStringLiteral(" != ") +
                            describe(made.cells[i])));
}

// Saving onto the file the store was loaded from replaces its rows. After row 1 is removed, the
// file holds only t0 and t2, and the reload puts the cursor on t0.
void TestNotesLogic::saveReplacesTheRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    makeNotebook(store, path, 3);
    store.moveTo(1);
    store.remove();
    store.save(path);
    store.load(path);
    QCOMPARE(titles(store), QStringList({QStringLiteral("t0"), QStringLiteral("t2")}));
    QCOMPARE(store.dateTime(kDue), at(9, 0, 0));
    QCOMPARE(store.text(kContent), QStringLiteral("內容\r\n第二行"));
    // A pending note is posted by the save.
    store.append();
    store.setText(kTitle, QStringLiteral("pending"));
    store.save(path);
    QCOMPARE(store.state(), NoteStore::State::Browse);
    store.load(path);
    QCOMPARE(titles(store).last(), QStringLiteral("pending"));
}

// Loading a missing file fails with the not-found text for that path and leaves the store closed.
// An empty store saved there creates the file with the note columns and no rows.
void TestNotesLogic::saveCreatesAMissingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    QCOMPARE(errorOf([&] { store.load(path); }), Texts::storeFileNotFound().arg(path));
    QVERIFY(!store.isOpen());
    store.openEmpty(NoteStore::noteColumns());
    store.save(path);
    QVERIFY(QFileInfo(path).isFile());
    store.load(path);
    QCOMPARE(store.columns(), NoteStore::noteColumns());
    QCOMPARE(store.recordCount(), 0);
}

void TestNotesLogic::loadFailures_data() {
    QTest::addColumn<QString>("name");
    // The word in this column names how loadFailures spoils a good notebook's bytes before loading
    // them.
    QTest::addColumn<QByteArray>("bytes"); // what to make of a good notebook's bytes
    QTest::newRow("empty file") << "note.dat" << QByteArray("empty");
    QTest::newRow("text file") << "note.dat" << QByteArray("text");
    QTest::newRow("truncated to half") << "note.dat" << QByteArray("half");
    QTest::newRow("last page missing") << "note.dat" << QByteArray("lastpage");
    QTest::newRow("header damaged") << "note.dat" << QByteArray("header");
    QTest::newRow("database of another program") << "note.dat" << QByteArray("otherdb");
    QTest::newRow("XML document") << "note.dat" << QByteArray("xml");
}

void TestNotesLogic::loadFailures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    NoteStore good;
    // Two hundred notes make the file span many pages, so cutting it in half or dropping its last
    // 4096 bytes leaves a partial database rather than an empty one.
    makeNotebook(good, path, 200);
    const QByteArray whole = contents(path);
    QByteArray damaged;
    if (bytes == "empty") {
        damaged = QByteArray();
    } else if (bytes == "text") {
        damaged = "這不是便箋\r\n";
    } else if (bytes == "half") {
        damaged = whole.left(whole.size() / 2);
    } else if (bytes == "lastpage") {
        damaged = whole.left(whole.size() - 4096);
    } else if (bytes == "header") {
        damaged = whole;
        // The first 16 bytes of a SQLite file hold its fixed header string. Overwriting them makes
        // the file no longer read as a database.
        damaged.replace(0, 16, QByteArray(16, 'x'));
    } else if (bytes == "otherdb") {
        NoteStore other;
        // A real notebook file with one column named x. After the bytes are swapped, it is a valid
        // database that has no notes table.
        other.openEmpty({{QStringLiteral("x"), NoteColumnType::Other}});
        const QString otherPath = dir.filePath(QStringLiteral("other.dat"));
        other.save(otherPath);
        damaged = contents(otherPath);
        // The table's name in the schema, which the file holds as UTF-16.
        damaged.replace(QByteArray("n\0o\0t\0e\0s\0", 10), QByteArray("l\0i\0s\0t\0s\0", 10));
        // Makes sure the replacement actually found the name; otherwise the row would test an
        // intact file.
        QVERIFY(damaged != contents(otherPath));
    } else if (bytes == "xml") {
        damaged = "<?xml version=\"1.0\"?><html><body/></html>";
    }
    writeFile(path, damaged);

    NoteStore store;
    const QString error = errorOf([&] { store.load(path); });
    // The template is filled with an empty detail and then loses its last character. It is
    // compared as a prefix, so whatever detail the real error carries does not affect the match.
    QVERIFY2(error.startsWith(Texts::storeFileUnreadable().arg(path, QString()).chopped(1)),
             qPrintable(error));
    // A failed load into a new store leaves it closed, with both flags set.
    QVERIFY(!store.isOpen());
    QVERIFY(store.bof() && store.eof());
    // Reading never alters the file.
    QCOMPARE(contents(path), damaged);

    // A store that holds notes keeps them, with its cursor and pending change.
    NoteStore open;
    makeNotebook(open, dir.filePath(QStringLiteral("good.dat")), 3);
    open.moveTo(1);
    open.edit();
    open.setText(kTitle, QStringLiteral("pending"));
    QCOMPARE(errorOf([&] { open.load(path); }), error);
    QVERIFY(open.isOpen());
    QCOMPARE(open.recordCount(), 3);
    QCOMPARE(open.recNo(), 1);
    QCOMPARE(open.state(), NoteStore::State::Edit);
    QCOMPARE(open.text(kTitle), QStringLiteral("pending"));
}

void TestNotesLogic::failedSaveLeavesFileWhole_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("failure before the commit") << "hook";
    QTest::newRow("a directory in the journal's place") << "journal";
    QTest::newRow("path is a directory") << "directory";
    QTest::newRow("into a missing folder") << "missing";
}

void TestNotesLogic::failedSaveLeavesFileWhole() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("note.dat"));
    bool cutShort = false;
    // The store takes a callback that is called at each save step. cutShort is captured by
    // reference and set only in the "hook" row, so the save inside makeNotebook runs through.
    NoteStore store([&cutShort](NoteSqlite::SaveStep step) {
        if (cutShort && step == NoteSqlite::SaveStep::Written)
            throw AppError(QStringLiteral("cut short"));
    });
    makeNotebook(store, path, 3);
    const QByteArray before = contents(path);
    // Fifty more notes make 53 in memory. Row 4 is then put into Edit with a changed title before
    // the failing save.
    addNotes(store, 50, QStringLiteral("new"));
    store.moveTo(4);
    // An edit pending when the save fails is posted, not lost.
    store.edit();
    store.setText(kTitle, QStringLiteral("edited"));
    // The directory listing expected after the failure: only note.dat, with nothing left by the
    // save.
    QStringList left = {"note.dat"};

    if (how == u"hook") {
        cutShort = true;
        QCOMPARE(errorOf([&] { store.save(path); }), QStringLiteral("cut short"));
    } else if (how == u"journal") {
        // SQLite could not read the new file either.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("note.dat-journal")));
        QVERIFY(errorOf([&] { store.save(path); }).startsWith(u"無法儲存檔案"));
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("note.dat-journal")));
    } else if (how == u"directory") {
        // The target path is itself a directory. The save must fail and leave the directory in
        // place. path is then reset so the checks below look at note.dat, and "folder" joins the
        // expected listing ahead of it by name.
        path = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(errorOf([&] { store.save(path); }).startsWith(u"無法儲存檔案"));
        QVERIFY(QFileInfo(path).isDir());
        path = dir.filePath(QStringLiteral("note.dat"));
        left.prepend(QStringLiteral("folder"));
    } else {
        // The parent folder does not exist. The save fails and creates nothing there.
        const QString missing = dir.filePath(QStringLiteral("missing/note.dat"));
        QVERIFY(errorOf([&] { store.save(missing); }).startsWith(u"無法儲存檔案"));
        QVERIFY(!QFileInfo::exists(missing));
    }
    // Whatever the cause, the old file keeps its bytes. The store keeps all 53 notes, stays on row
    // 4 and has posted the edit.
    QCOMPARE(contents(path), before);
    QCOMPARE(filesIn(dir.path()), left);
    // The store keeps every note, the edit posted.
    QCOMPARE(store.recordCount(), 53);
    QCOMPARE(store.recNo(), 4);
    QCOMPARE(store.state(), NoteStore::State::Browse);
    QCOMPARE(store.text(kTitle), QStringLiteral("edited"));
    NoteStore old;
    old.load(path);
    QCOMPARE(titles(old), QStringList({"t0", "t1", "t2"}));
}

void TestNotesLogic::killedSaveLeavesANotebook_data() {
    // The save step at which the child is killed. `replaced` tells whether the file at the path
    // should then hold the new notes, which is expected only from the Replaced step on.
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("old file settled") << int(NoteSqlite::SaveStep::Settled) << false;
    QTest::newRow("every row written, none committed")
        << int(NoteSqlite::SaveStep::Written) << false;
    QTest::newRow("new file on disk, not yet renamed")
        << int(NoteSqlite::SaveStep::Synced) << false;
    QTest::newRow("just renamed") << int(NoteSqlite::SaveStep::Replaced) << true;
}

void TestNotesLogic::killedSaveLeavesANotebook() {
    QFETCH(int, step);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    int pipeFds[2];
    // The child writes one byte on this pipe when it reaches the step. The parent then knows the
    // save got there before it kills the child.
    QCOMPARE(pipe(pipeFds), 0);
    // Stops the save at `step`, in the child only.
    bool stopping = false;
    NoteStore store([&](NoteSqlite::SaveStep at) {
        const char ready = 'r';
        if (stopping && int(at) == step && write(pipeFds[1], &ready, 1) == 1)
            pause();
    });
    makeNotebook(store, path, 3);
    const QByteArray before = contents(path);
    // Just over SQLite's page cache (2,000 KiB by default), past which it
    // writes rows into the file before the commit: notes of 4,000 bytes each.
    const int added = 500;
    addNotes(store, added, QStringLiteral("new"), QString(2000, u'字'));

    // fork gives the child a copy of the store with the 500 unsaved notes. Only the child saves,
    // so the parent's file is changed only by what the child does before it dies.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(pipeFds[0]);
        stopping = true;
        try {
            store.save(path);
        } catch (...) {
        }
        _exit(1); // only reached when the save did not stop midway
    }
    // The parent closes its write end. If the child exits without reaching the step, read sees end
    // of file and returns 0, so the check on `got` fails instead of the test hanging.
    close(pipeFds[1]);
    char ready = 0;
    const ssize_t got = read(pipeFds[0], &ready, 1);
    close(pipeFds[0]);
    // SIGKILL runs no handler or destructor in the child, so the file and any leftovers are
    // exactly as the save left them at that step.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    QCOMPARE(got, 1);
    QVERIFY(WIFSIGNALED(status));
    // At the Written step the save has been filling a sibling file named note.dat.new- plus a
    // suffix. Exactly one such file must be left, and it must not be empty.
    if (step == int(NoteSqlite::SaveStep::Written)) {
        // The rows past the cache already lie in the new file the save left.
        const QFileInfoList left =
            QDir(dir.path()).entryInfoList({QStringLiteral("note.dat.new-*")}, QDir::Files);
        QCOMPARE(left.size(), 1);
        QVERIFY(left[0].size() > 0);
    }

    // At every step the notebook still loads without error. Before Replaced it is the old file
    // byte for byte; from Replaced on it holds all 503 notes.
    NoteStore after;
    QCOMPARE(errorOf([&] { after.load(path); }), kNoError);
    if (replaced) {
        QCOMPARE(after.recordCount(), 3 + added);
    } else {
        // The old file was never touched.
        QCOMPARE(contents(path), before);
        QCOMPARE(titles(after), QStringList({"t0", "t1", "t2"}));
    }
    // The file must pass the integrity check and take a further save, even with the dead save's
    // leftover beside it.
    QCOMPARE(integrity(path), QStringLiteral("ok"));
    // And the file takes the next save.
    QCOMPARE(errorOf([&] { after.save(path); }), kNoError);
}

void TestNotesLogic::diskFullMidSaveLeavesOldNotebook() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    makeNotebook(store, path, 3);
    const QByteArray before = contents(path);
    // Just over the 256 KiB the save is allowed below: a thousand such notes
    // take some 280 KiB.
    addNotes(store, 1000, QStringLiteral("new"), QString(120, u'字'));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // No file may grow past 256 KiB: the save runs out of room midway.
        signal(SIGXFSZ, SIG_IGN);
        // The 256 KiB limit applies to this child process only.
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            store.save(path);
        } catch (const AppError& e) {
            // Exit 0 means the save failed with the save-failure text; 2 means some other
            // AppError; 1 means the save succeeded. The parent requires a normal exit with status
            // 0.
            _exit(e.message().startsWith(u"無法儲存檔案") ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // The old notebook survives the failed save byte for byte, with its three notes.
    NoteStore after;
    after.load(path);
    QCOMPARE(titles(after), QStringList({"t0", "t1", "t2"}));
    QCOMPARE(contents(path), before);
}

void TestNotesLogic::saveOverDamagedNotebook_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("schema row names the table in another case") << "tbl_name";
    QTest::newRow("CREATE statement names the table in another case") << "sql";
    QTest::newRow("free-page count flipped") << "freelist";
    QTest::newRow("write version of a newer SQLite") << "writeversion";
    QTest::newRow("cut short inside a free page") << "truncated";
}

void TestNotesLogic::saveOverDamagedNotebook() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    makeNotebook(store, path, 200);
    QByteArray bytes = contents(path);
    int notes = 200;
    if (damage == u"tbl_name" || damage == u"sql") {
        // The schema row holds the name, the table's name, then the statement.
        const qsizetype at = utf16At(bytes, QStringLiteral("notes"), damage == u"tbl_name" ? 1 : 2);
        QVERIFY(at > 0);
        bytes[at + 2] = 'O';
    } else if (damage == u"freelist") {
        // Bytes 36 to 39 of a SQLite header hold the free-page count, and byte 39 is its lowest
        // byte. XOR with 0x20 changes the count by 32.
        bytes[39] = static_cast<char>(bytes[39] ^ 0x20);
    } else if (damage == u"writeversion") {
        // Byte 18 of the header is the file-format write version. Flipping bit 0x20 raises it
        // above 2, and SQLite opens such a file read-only.
        bytes[18] = static_cast<char>(bytes[18] ^ 0x20);
    } else {
        {
            // The rows are deleted through a direct connection that closes at the end of the
            // block, before the file's bytes are read again.
            Sql sql(path);
            QVERIFY(sql.exec(QStringLiteral("DELETE FROM notes WHERE rowid > 10")));
        }
        // The last page is free now: losing its end loses nothing.
        bytes = contents(path);
        // Removing the file's last 100 bytes cuts into the page that the deletion freed.
        bytes.chop(100);
        notes = 10;
    }
    writeFile(path, bytes);
    // Damaged as it is, the notebook loads whole.
    QCOMPARE(errorOf([&] { store.load(path); }), kNoError);
    QCOMPARE(store.recordCount(), notes);

    addNotes(store, 1, QStringLiteral("new"));
    // Saving one more note over the damaged file must succeed. The result passes the integrity
    // check, reads back as the store's titles, and leaves no other file in the directory.
    QCOMPARE(errorOf([&] { store.save(path); }), kNoError);
    QCOMPARE(integrity(path), QStringLiteral("ok"));
    NoteStore after;
    after.load(path);
    QCOMPARE(titles(after), titles(store));
    QCOMPARE(filesIn(dir.path()), QStringList{"note.dat"});
}

void TestNotesLogic::saveSettlesWhatTheOldFileLeft_data() {
    QTest::addColumn<QString>("left");
    QTest::newRow("journal of a writer that died midway") << "journal";
    QTest::newRow("write-ahead log not yet copied into the file") << "wal";
}

void TestNotesLogic::saveSettlesWhatTheOldFileLeft() {
    QFETCH(QString, left);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    makeNotebook(store, path, 200);
    const bool wal = left == u"wal";
    // Puts the file into write-ahead-log mode. The mode is recorded in the file itself, so the
    // child's connection uses it too.
    if (wal) {
        Sql sql(path);
        QVERIFY(sql.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    }
    // After the notebook was loaded, another program changes it and dies:
    // midway through its transaction, or, with a write-ahead log, after its
    // commit but before the log is copied into the file.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Sql sql(path);
        // A one-page cache makes SQLite write changed pages into the file before the commit, with
        // the originals kept in the journal. With autocheckpoint off, committed changes stay in
        // the -wal file and are not copied into the main file.
        sql.exec(QStringLiteral("PRAGMA cache_size = 1; PRAGMA wal_autocheckpoint = 0"));
        // Without WAL, BEGIN opens a transaction that is never committed. zeroblob(3000) gives
        // each of the 200 rows 3000 zero bytes, so the change spans many pages.
        sql.exec(QStringLiteral("%1 UPDATE notes SET \"標題\" = 'other', \"內容\" = zeroblob(3000)")
                     .arg(wal ? QString() : QStringLiteral("BEGIN;")));
        // The child kills itself so no connection is closed and the journal or log stays behind.
        // _exit is reached only if the kill fails.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    // A non-empty sidecar shows the dead writer really left something to settle.
    const QFileInfo sidecar(path + (wal ? QStringLiteral("-wal") : QStringLiteral("-journal")));
    QVERIFY(sidecar.size() > 0);

    // The save must succeed and write the store's notes, not the dead writer's "other" titles. It
    // must pass the integrity check and leave no sidecar behind.
    QCOMPARE(errorOf([&] { store.save(path); }), kNoError);
    NoteStore after;
    after.load(path);
    QCOMPARE(titles(after), titles(store));
    QCOMPARE(integrity(path), QStringLiteral("ok"));
    QCOMPARE(filesIn(dir.path()), QStringList{"note.dat"});
}

void TestNotesLogic::saveKeepsTheFileItself() {
    QTemporaryDir dir;
    // A notebook made by hand, its texts in UTF-8, readable by its owner only.
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    {
        Sql sql(path, true);
        QVERIFY(sql.exec(QStringLiteral(
            "PRAGMA encoding = 'UTF-8'; "
            "CREATE TABLE notes (\"日期時間\" DATETIME, \"標題\" TEXT, \"內容\" TEXT); "
            "INSERT INTO notes VALUES (46000.5, '手寫', '內容')")));
    }
    // Mode 0600 is set on the hand-made file. The save must keep that mode and the UTF-8 encoding,
    // and the hand-written note stays first, before t0.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0600), 0);
    NoteStore store;
    store.load(path);
    addNotes(store, 1);
    store.save(path);
    QCOMPARE(modeOf(path), 0600u);
    QCOMPARE(Sql(path).rows(QStringLiteral("PRAGMA encoding")), QList<QStringList>{{"UTF-8"}});
    store.load(path);
    QCOMPARE(titles(store), QStringList({"手寫", "t0"}));

    // A new notebook holds its texts as UTF-16 and takes the usual mode.
    const QString created = dir.filePath(QStringLiteral("new.dat"));
    // With umask 027, a new file with default mode 0666 gets 0666 & ~027 = 0640. The old mask is
    // restored right after the save.
    const mode_t mask = umask(027);
    store.save(created);
    umask(mask);
    QCOMPARE(Sql(created).rows(QStringLiteral("PRAGMA encoding")),
             QList<QStringList>{{"UTF-16le"}});
    QCOMPARE(modeOf(created), 0640u);

    // Reached through a link, the notebook keeps the link; its target takes
    // the notes.
    const QString target = dir.filePath(QStringLiteral("target.dat"));
    QVERIFY(QFile::rename(path, target));
    QVERIFY(QFile::link(target, path));
    addNotes(store, 1, QStringLiteral("linked"));
    store.save(path);
    QVERIFY(QFileInfo(path).isSymLink());
    NoteStore linked;
    linked.load(target);
    QCOMPARE(titles(linked), QStringList({"手寫", "t0", "linked0"}));
    QCOMPARE(filesIn(dir.path()), QStringList({"new.dat", "note.dat", "target.dat"}));
}

void TestNotesLogic::valuesKeepTheirKind_data() {
    QTest::addColumn<QString>("column");   // where the value is
    QTest::addColumn<QString>("declared"); // that column's declared type
    QTest::addColumn<QString>("value");    // an SQL literal
    QTest::addColumn<QString>("typed");    // a text the program writes there instead
    QTest::addColumn<bool>("typeKept");    // false: the column is written with no type
    // Each row inserts `value` while the columns have no declared type, so it keeps its storage
    // class. Only afterwards is `declared` written into the schema.
    const auto row = [](const char* name, const char* column, const char* declared,
                        const char* value, const char* typed, bool typeKept) {
        QTest::newRow(name) << QString::fromUtf8(column) << QString::fromUtf8(declared)
                            << QString::fromUtf8(value) << QString::fromUtf8(typed) << typeKept;
    };
    // Under TEXT affinity an integer or real would be written back as text, so the column's type
    // must be dropped to keep the number. Bytes are not changed by affinity, so TEXT can stay.
    row("TEXT holding an integer", "標題", "TEXT", "42", "", false);
    row("TEXT holding a real", "內容", "TEXT", "2.5", "", false);
    row("TEXT holding bytes", "內容", "TEXT", "x'00ff'", "", true);
    // DATETIME gets numeric affinity. The integer 46000 and the non-numeric text '2026/12/24' keep
    // their kind under it, but the text '46000' would become a number, so that column loses its
    // type.
    row("DATETIME holding a whole day count", "日期時間", "DATETIME", "46000", "", true);
    row("DATETIME holding a text that reads as a number", "日期時間", "DATETIME", "'46000'", "",
        false);
    row("DATETIME holding a date text", "日期時間", "DATETIME", "'2026/12/24'", "", true);
    // Numeric affinities turn a whole real such as 5.0 or 0.0 into an integer, and text such as '
    // 12 ' or '1e3' into a number. Those rows drop the type; -7, 5.5, 0.1 and 'abc' keep it.
    row("INTEGER holding an integer", "x", "INTEGER", "-7", "", true);
    row("INTEGER holding a whole real", "x", "INTEGER", "5.0", "", false);
    row("INTEGER holding a fraction", "x", "INTEGER", "5.5", "", true);
    row("NUMERIC holding a real zero", "x", "NUMERIC", "0.0", "", false);
    row("NUMERIC holding a word", "x", "NUMERIC", "'abc'", "", true);
    row("NUMERIC holding a number with blanks", "x", "NUMERIC", "' 12 '", "", false);
    row("REAL holding a real", "x", "REAL", "0.1", "", true);
    row("REAL holding minus zero", "x", "REAL", "-0.0", "", false);
    row("REAL holding a text number", "x", "REAL", "'1e3'", "", false);
    row("VARCHAR(8) holding bytes", "x", "VARCHAR(8)", "x'01'", "", true);
    row("no type holding a number text", "x", "", "'5'", "", true);
    // `typed` replaces the cell with text before the write. "007" and "1e3" would turn into
    // numbers under their column's affinity, so the type goes. "next week" stays text under
    // NUMERIC, so it stays.
    row("typed into an INTEGER column", "x", "INTEGER", "NULL", "007", false);
    row("typed into a REAL column", "x", "REAL", "NULL", "1e3", false);
    row("typed into a NUMERIC column", "x", "NUMERIC", "1", "next week", true);
}

void TestNotesLogic::valuesKeepTheirKind() {
    QFETCH(QString, column);
    QFETCH(QString, declared);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(bool, typeKept);

    // Made by hand: the values go in while the columns have no type, then the
    // schema is edited to declare the types.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    // The table has the three note columns plus x, which has no type. `at` is the index of the
    // column under test, and its type and value replace the defaults at that index.
    const QStringList names = {kDue, kTitle, kContent, QStringLiteral("x")};
    QStringList types = {QStringLiteral("DATETIME"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                         QString()};
    const int at = static_cast<int>(names.indexOf(column));
    types[at] = declared;
    QStringList values = {QStringLiteral("46000.5"), QStringLiteral("'t'"), QStringLiteral("'c'"),
                          QStringLiteral("NULL")};
    values[at] = value;
    // `plain` lists the names without types, for the CREATE that takes the values. `typedDefs`
    // adds the declared types, and writable_schema writes them into the stored CREATE statement
    // without converting any value.
    QStringList plain, typedDefs;
    for (int i = 0; i < names.size(); ++i) {
        plain << u'"' + names[i] + u'"';
        typedDefs << (u'"' + names[i] + u'"' + (types[i].isEmpty() ? QString() : u' ' + types[i]));
    }
    {
        Sql sql(path, true);
        QVERIFY2(sql.exec(QStringLiteral("CREATE TABLE notes (%1); INSERT INTO notes VALUES (%2); "
                                         "PRAGMA writable_schema = ON; "
                                         "UPDATE sqlite_schema SET sql = 'CREATE TABLE notes (%3)' "
                                         "WHERE name = 'notes'")
                              .arg(plain.join(u','), values.join(u','), typedDefs.join(u','))),
                 qPrintable(sql.error()));
    }
    const QString typeOf = QStringLiteral("SELECT typeof(\"%1\") FROM notes").arg(column);
    // The storage class the column's value had before the save, as typeof reports it.
    const QStringList before = Sql(path).rows(typeOf).value(0);

    // With a single row, the cells of row 0 begin at index 0, so cells[at] is the value under
    // test.
    NoteRows rows = NoteSqlite::read(path);
    if (!typed.isEmpty())
        rows.cells[at] = typed;
    QCOMPARE(errorOf([&] { NoteSqlite::write(path, rows, {}); }), kNoError);
    const NoteRows again = NoteSqlite::read(path);
    // The value read back must match the value written, in kind and in every bit.
    QVERIFY2(
        sameBits(again.cells[at], rows.cells[at]),
        qPrintable(describe(again.cells[at]) + QStringLiteral(" != ") + describe(rows.cells[at])));
    Sql saved(path);
    // The storage class stays as before, or becomes "text" for a typed value.
    QCOMPARE(saved.rows(typeOf).value(0), typed.isEmpty() ? before : QStringList{"text"});
    // table_info gives one row per column, with the name at index 1 and the declared type at index
    // 2. Only the column under test may lose its type, and only where typeKept is false.
    const QList<QStringList> info = saved.rows(QStringLiteral("PRAGMA table_info(notes)"));
    QCOMPARE(info.size(), 4);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(info[i][1], names[i]);
        QCOMPARE(info[i][2], i == at && !typeKept ? QString() : types[i]);
    }
    QCOMPARE(integrity(path), QStringLiteral("ok"));
}

void TestNotesLogic::noHalfCharacterIsWritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    store.append();
    store.setDateTime(kDue, at(9, 0, 0));
    // Halves of "😀", cut apart.
    store.setText(kTitle, QStringLiteral("半") + QChar(0xD83D));
    store.setText(kContent, QChar(0xDE00) + QStringLiteral("x😀"));
    store.post();
    store.save(path);
    // The file holds UTF-16, but sqlite3_column_text hands the text out as UTF-8, which is why
    // utf8() compares UTF-8 bytes.
    Sql sql(path);
    QCOMPARE(sql.utf8(QStringLiteral("SELECT \"標題\" FROM notes")), QByteArray("半\xEF\xBF\xBD"));
    QCOMPARE(sql.utf8(QStringLiteral("SELECT \"內容\" FROM notes")), QByteArray("\xEF\xBF\xBDx😀"));
    // Read back through the store, the lone half is U+FFFD.
    store.load(path);
    QCOMPARE(store.text(kTitle), QStringLiteral("半\uFFFD"));
}

void TestNotesLogic::gridModel() {
    QTemporaryDir dir;
    NoteStore store;
    DateSeparator dates;
    // A closed store gives the model no rows and no columns.
    NoteTableModel model(store, dates);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);

    // Loading resets the model at least once. It then shows the two notes under the three note
    // column headers.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    makeNotebook(store, dir.filePath(QStringLiteral("note.dat")), 2);
    QVERIFY(!resets.isEmpty());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), kDue);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), kTitle);
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), kContent);

    // The date shows with the separator's value when it is drawn.
    dates.set(u'-');
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2026-12-24 09:01:00"));
    dates.set(u'/');
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2026/12/24 09:01:00"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("t0"));
    // The CR LF in the content is shown as one space.
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("內容 第二行"));

    resets.clear();
    // A pending append adds no row. Posting it resets the model once, and the new note appears as
    // row 2; closing the store leaves no rows.
    store.append();
    store.setText(kTitle, QStringLiteral("new"));
    QCOMPARE(model.rowCount(), 2); // a pending note is not a row yet
    store.post();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("new"));
    store.close();
    QCOMPARE(model.rowCount(), 0);
}

void TestNotesLogic::batchTellsListenersOnce() {
    QTemporaryDir dir;
    NoteStore store;
    makeNotebook(store, dir.filePath(QStringLiteral("note.dat")), 4);
    DateSeparator dates;
    NoteTableModel model(store, dates);
    QSignalSpy before(&store, &NoteStore::aboutToChangeRows);
    QSignalSpy after(&store, &NoteStore::rowsChanged);
    QSignalSpy moved(&store, &NoteStore::cursorMoved);
    {
        // Batches nest. The outer one tells aboutToChangeRows once when it begins, while
        // rowsChanged and cursorMoved wait until the outermost batch ends and are then told once
        // each.
        const NoteStore::Batch outer(store);
        QCOMPARE(before.size(), 1);
        {
            const NoteStore::Batch inner(store);
            // Starting from t0 to t3 with the cursor on t0: remove leaves t1 t2 t3; next goes to
            // t2; remove leaves t1 t3. Then last and remove leave only t1.
            store.remove();
            store.next();
            store.remove();
        }
        store.last();
        store.remove();
        QCOMPARE(after.size(), 0);
        QCOMPARE(moved.size(), 0);
    }
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(titles(store), QStringList{"t1"});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("t1"));
    // Outside a batch every change is told at once.
    store.remove();
    QCOMPARE(after.size(), 2);
    QCOMPARE(model.rowCount(), 0);
}

void TestNotesLogic::emptyNotebookIsShipped() {
    // The build makes an empty notebook and puts it beside the program,
    // unless a notebook is already there.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/note.dat")));
    NoteStore store;
    // TS_EMPTY_NOTEBOOK is given by the build. The file loads with the note columns and no notes,
    // both flags set.
    store.load(QStringLiteral(TS_EMPTY_NOTEBOOK));
    QCOMPARE(store.columns(), NoteStore::noteColumns());
    QCOMPARE(store.recordCount(), 0);
    QVERIFY(store.bof() && store.eof());
}

void TestNotesLogic::saveKeepsWhatElseTheFileHolds() {
    QTemporaryDir dir;
    const QString path =
        writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                      {{QTime(9, 0), QStringLiteral("t0")}, {QTime(9, 1), QStringLiteral("t1")}});
    // What a user, or a newer version, keeps beside the notes.
    QVERIFY(Sql(path).exec(
        QStringLiteral("CREATE TABLE tags (note INTEGER, tag TEXT); "
                       "INSERT INTO tags VALUES (1, '工作'), (2, '家'); "
                       "CREATE INDEX tags_by_tag ON tags (tag); "
                       "CREATE VIEW tagged AS SELECT \"標題\", tag FROM notes JOIN tags ON "
                       "notes.rowid = tags.note; "
                       "CREATE TABLE log (what TEXT); "
                       "CREATE TRIGGER tags_logged AFTER INSERT ON tags BEGIN INSERT INTO log "
                       "VALUES ('tag'); END; "
                       "CREATE INDEX notes_by_title ON notes (\"標題\"); "
                       "CREATE TRIGGER notes_logged AFTER INSERT ON notes "
                       "BEGIN INSERT INTO log VALUES ('note'); END; "
                       "PRAGMA user_version = 7; PRAGMA application_id = 1953719668")));
    NoteStore store;
    store.load(path);
    addNotes(store, 1, QStringLiteral("new"));
    QCOMPARE(errorOf([&] { store.save(path); }), kNoError);

    // The schema is listed by name. All eight objects remain, with their kinds.
    QCOMPARE(integrity(path), QStringLiteral("ok"));
    Sql sql(path);
    QCOMPARE(sql.rows(QStringLiteral("SELECT type, name FROM sqlite_schema ORDER BY name")),
             (QList<QStringList>{{"table", "log"},
                                 {"table", "notes"},
                                 {"index", "notes_by_title"},
                                 {"trigger", "notes_logged"},
                                 {"view", "tagged"},
                                 {"table", "tags"},
                                 {"index", "tags_by_tag"},
                                 {"trigger", "tags_logged"}}));
    // The tags rows survive the save with their values.
    QCOMPARE(sql.rows(QStringLiteral("SELECT * FROM tags")),
             (QList<QStringList>{{"1", "工作"}, {"2", "家"}}));
    // The view reads the new notes; no trigger fired while they were written.
    QCOMPARE(sql.rows(QStringLiteral("SELECT * FROM tagged")),
             (QList<QStringList>{{"t0", "工作"}, {"t1", "家"}}));
    QCOMPARE(sql.rows(QStringLiteral("SELECT count(*) FROM log")), QList<QStringList>{{"0"}});
    QCOMPARE(sql.rows(QStringLiteral("PRAGMA user_version")), QList<QStringList>{{"7"}});
    QCOMPARE(sql.rows(QStringLiteral("PRAGMA application_id")), QList<QStringList>{{"1953719668"}});
    // The indexes serve, the triggers fire.
    QCOMPARE(sql.rows(QStringLiteral("SELECT count(*) FROM pragma_index_info('notes_by_title')")),
             QList<QStringList>{{"1"}});
    // Inserts made after the save fire both triggers, in insertion order: tag, then note.
    QVERIFY(sql.exec(QStringLiteral("INSERT INTO tags VALUES (3, 'x'); "
                                    "INSERT INTO notes (\"標題\") VALUES ('y')")));
    QCOMPARE(sql.rows(QStringLiteral("SELECT what FROM log")),
             (QList<QStringList>{{"tag"}, {"note"}}));
    // The note inserted by hand appears fourth, after the three the store saved.
    QStringList saved;
    QCOMPARE(titlesOnFile(path, &saved), 4);
    QCOMPARE(saved, QStringList({"t0", "t1", "new0", "y"}));
    QCOMPARE(filesIn(dir.path()), QStringList{"note.dat"});
}

void TestNotesLogic::linkedNotebook_data() {
    // `saved` is true only when the link ends at a notebook file of the user's own; every other
    // target must be refused.
    QTest::addColumn<QString>("target"); // what note.dat leads to
    QTest::addColumn<bool>("saved");
    QTest::newRow("the user's own notebook") << "own" << true;
    QTest::newRow("a link to the user's own notebook") << "chain" << true;
    QTest::newRow("another user's file") << "other" << false;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestNotesLogic::linkedNotebook() {
    QFETCH(QString, target);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    // The link's target lives in the folder "elsewhere", away from note.dat.
    QString file = dir.filePath(QStringLiteral("elsewhere/notes.db"));
    const QByteArray native = QFile::encodeName(file);
    if (target == u"fifo") {
        QCOMPARE(mkfifo(native.constData(), 0600), 0);
    } else if (target == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere/notes.db")));
    } else if (target != u"nothing") {
        // Mode 0640 is set so the test can check that a save through the link keeps it.
        writeNotebook(file, {{QTime(9, 0), QStringLiteral("old")}});
        QCOMPARE(chmod(native.constData(), 0640), 0);
    }
    if (target == u"other") {
        // Root owns every file it makes: it gives this one away. Anyone
        // else finds one of root's.
        if (geteuid() == 0)
            QCOMPARE(chown(native.constData(), 65534, 65534), 0);
        else
            file = QStringLiteral("/etc/passwd");
    }
    // In the "chain" row, note.dat leads through "middle" to the file, two links deep.
    if (target == u"chain") {
        QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("middle"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("middle")), path));
    } else {
        QVERIFY(QFile::link(file, path));
    }
    // Only a regular file's bytes are recorded. Opening a FIFO to read it would block.
    const bool regular = QFileInfo(file).isFile() && target != u"fifo";
    const QByteArray before = regular ? contents(file) : QByteArray();
    const QStringList files = filesIn(dir.path());

    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    addNotes(store, 2, QStringLiteral("new"));
    // Whatever the outcome, note.dat stays a link and the directory gains no entry.
    const QString error = errorOf([&] { store.save(path); });
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(filesIn(dir.path()), files);
    // When saved, the target holds exactly the two new notes, with the old note gone, and keeps
    // mode 0640.
    if (saved) {
        QCOMPARE(error, kNoError);
        QStringList onFile;
        QCOMPARE(titlesOnFile(file, &onFile), 2);
        QCOMPARE(onFile, QStringList({"new0", "new1"}));
        QCOMPARE(modeOf(file), 0640u);
    } else {
        QCOMPARE(error, Texts::dataFileForeignLink().arg(path));
        if (regular)
            QCOMPARE(contents(file), before);
        QCOMPARE(QFileInfo::exists(file), target != u"nothing");
    }
}

void TestNotesLogic::notebookThatIsNoFile_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a FIFO") << "link to fifo";
    QTest::newRow("a socket") << "socket";
}

void TestNotesLogic::notebookThatIsNoFile() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    const QByteArray native = QFile::encodeName(path);
    int socketFd = -1;
    if (what == u"fifo") {
        QCOMPARE(mkfifo(native.constData(), 0600), 0);
    } else if (what == u"link to fifo") {
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
    } else {
        // Binding a Unix socket to the path creates a socket file there. The path, with its
        // terminating null, must fit in sun_path.
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, native.constData());
        QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // The socket is closed when the test leaves, including an early return after a failed
    // QCOMPARE.
    const auto closeSocket = qScopeGuard([socketFd] {
        if (socketFd >= 0)
            close(socketFd);
    });
    // Refused at once, naming the file: nothing waits for a writer that may
    // never come. The notebook has no notes to remind of.
    const QString refusal = Texts::dataFileNotRegular().arg(path);
    // Opening is refused with the not-regular text. The notebook then reports NoNotes, and a
    // reload is refused the same way.
    Notebook notebook(path);
    QCOMPARE(errorOf([&] { notebook.open(); }), refusal);
    QCOMPARE(notebook.checkReminders(true, testNow()).outcome,
             ReminderLists::Check::Outcome::NoNotes);
    QCOMPARE(errorOf([&] { notebook.reload(); }), refusal);
    // Nor is it written over, nor through.
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    // A save onto the special file is refused as not regular. A save onto a link to a FIFO is
    // refused as a foreign link, as in linkedNotebook's FIFO row.
    QCOMPARE(errorOf([&] { store.save(path); }),
             what == u"link to fifo" ? Texts::dataFileForeignLink().arg(path) : refusal);
    // Nothing made beside it, nothing removed.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
        what == u"link to fifo" ? 2 : 1);
}

void TestNotesLogic::notebookOpens() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    Notebook notebook(path);
    // Until it is opened there is nothing to remind of, armed or not.
    QVERIFY(!notebook.isOpened());
    QCOMPARE(notebook.checkReminders(true, testNow()).outcome,
             ReminderLists::Check::Outcome::Nothing);

    // No file: an empty notebook, which its first save creates.
    QVERIFY(!notebook.open());
    QVERIFY(notebook.isOpened());
    QVERIFY(notebook.isEmpty());
    QCOMPARE(notebook.store().columns(), NoteStore::noteColumns());
    QCOMPARE(notebook.checkReminders(true, testNow()).outcome,
             ReminderLists::Check::Outcome::NoNotes);
    QVERIFY(!QFileInfo::exists(path));

    // A file: its notes, and the lists in store order, due texts with "/"
    // whatever separator is in force.
    writeNotebook(path,
                  {{QTime(9, 5, 3), QStringLiteral("a")}, {QTime(0, 0), QStringLiteral("b")}});
    notebook.dateSeparator().set(u'-');
    QVERIFY(notebook.open());
    notebook.fillReminders();
    QCOMPARE(notebook.reminders().NoteDueList, QStringList({"2026/12/24 09:05:03", "2026/12/24"}));
    QCOMPARE(notebook.reminders().NoteTitleList, QStringList({"a", "b"}));
    QCOMPARE(notebook.store().recNo(), 0);
    QVERIFY(!notebook.hasUnsavedChanges());

    // A file that cannot be read: the failure, and no notes.
    writeFile(path, "not a notebook");
    Notebook unreadable(path);
    QVERIFY(errorOf([&] {
                unreadable.open();
            }).startsWith(Texts::storeFileUnreadable().arg(path, QString()).chopped(1)));
    QCOMPARE(unreadable.checkReminders(true, testNow()).outcome,
             ReminderLists::Check::Outcome::NoNotes);
}

void TestNotesLogic::entryRules_data() {
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("notice"); // empty: saved
    // The same day and noon as testNow. A due time one second before noon is in the past, and noon
    // itself is accepted.
    const QDate today(2026, 12, 12);
    const auto on = [today](int h, int m, int s) { return QDateTime(today, QTime(h, m, s)); };
    const QString past = Texts::dueInPast();
    const QString blank = Texts::blankTitleOrContent();
    // A due time in the past is reported before blank texts are. A title or content of only
    // blanks, line breaks or control characters counts as blank; blanks around real text are kept.
    QTest::newRow("past and blank: the past is told") << on(11, 59, 59) << "  "
                                                      << "" << past;
    QTest::newRow("a second past") << on(11, 59, 59) << "t"
                                   << "c" << past;
    QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(23, 0, 0)) << "t"
                               << "c" << past;
    QTest::newRow("exactly now") << on(12, 0, 0) << "t"
                                 << "c"
                                 << "";
    QTest::newRow("blank title") << on(13, 0, 0) << " \t "
                                 << "c" << blank;
    QTest::newRow("empty title") << on(13, 0, 0) << ""
                                 << "c" << blank;
    QTest::newRow("content of empty lines") << on(13, 0, 0) << "t"
                                            << "\r\n \r\n\r\n"
                                            << blank;
    QTest::newRow("control characters only") << on(13, 0, 0) << "\x01\x1f"
                                             << "c" << blank;
    QTest::newRow("blanks around stay") << on(13, 0, 0) << "  標題  "
                                        << "\r\n 第一行\r\n第二行 "
                                        << "";
    QTest::newRow("next year") << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)) << "新年"
                               << "快樂"
                               << "";
}

void TestNotesLogic::entryRules() {
    QFETCH(QDateTime, due);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString path =
        writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                      {{QTime(9, 0), QStringLiteral("a")}, {QTime(9, 1), QStringLiteral("b")}});
    Notebook notebook(path);
    notebook.open();
    // A new note opens on the date given, at 23:55:55, blank.
    Notebook::Entry entry = notebook.beginNew(due.date());
    QVERIFY(!notebook.NoteEditMode());
    QCOMPARE(entry.date, due.date());
    QCOMPARE(QList<int>({entry.hour, entry.minute, entry.second}), QList<int>({23, 55, 55}));
    QVERIFY(entry.title.isEmpty() && entry.content.isEmpty());

    entry.hour = due.time().hour();
    entry.minute = due.time().minute();
    entry.second = due.time().second();
    entry.title = title;
    entry.content = content;
    // The separator is set to "-" before the save. saveEntry leaves it at "/", and the store in
    // Browse state either way.
    notebook.dateSeparator().set(u'-');
    const std::optional<QString> refusal = notebook.saveEntry(entry, testNow());
    QCOMPARE(notebook.dateSeparator().value(), QChar(u'/'));
    QCOMPARE(notebook.store().state(), NoteStore::State::Browse);
    // A refusal appends nothing and leaves no unsaved change.
    if (!notice.isEmpty()) {
        QCOMPARE(refusal, std::optional(notice));
        QCOMPARE(notebook.store().recordCount(), 2); // nothing appended
        QVERIFY(!notebook.hasUnsavedChanges());
        return;
    }
    // An accepted entry becomes note 2 and current, with its exact values. It is an unsaved
    // change, and the file still holds two notes.
    QVERIFY(!refusal);
    QCOMPARE(notebook.store().recordCount(), 3);
    QCOMPARE(notebook.store().recNo(), 2);
    QCOMPARE(notebook.store().dateTime(kDue), DateTimeValue::fromQDateTime(due));
    QCOMPARE(notebook.store().text(kTitle), title);
    QCOMPARE(notebook.store().text(kContent), content);
    QVERIFY(notebook.hasUnsavedChanges());
    // Not in the file until the notebook is saved.
    QCOMPARE(titlesOnFile(path), 2);
}

void TestNotesLogic::editEntry() {
    QTemporaryDir dir;
    const QString path =
        writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                      {{QTime(7, 8, 9), QStringLiteral("t"), QStringLiteral("a\r\nb")},
                       {QTime(9, 0), QStringLiteral("聖誕夜")}});
    Notebook notebook(path);
    notebook.open();
    notebook.dateSeparator().set(u'-');
    // beginEdit works on the current note, note 0 after open. It puts the store in Edit, resets
    // the separator to "/", and fills the entry with the note's values.
    std::optional<Notebook::Entry> entry = notebook.beginEdit();
    QVERIFY(entry);
    QVERIFY(notebook.NoteEditMode());
    QCOMPARE(notebook.store().state(), NoteStore::State::Edit);
    QCOMPARE(notebook.dateSeparator().value(), QChar(u'/'));
    QCOMPARE(entry->date, kDay);
    QCOMPARE(QList<int>({entry->hour, entry->minute, entry->second}), QList<int>({7, 8, 9}));
    QCOMPARE(entry->title, QStringLiteral("t"));
    QCOMPARE(entry->content, QStringLiteral("a\r\nb"));

    // Refused, the edit stays pending; the dialog closed, the note keeps its
    // former values.
    entry->title = QStringLiteral("changed");
    // `later` is midnight after kDay, so the note's kDay 07:08:09 is past and the edit is refused,
    // leaving it pending. endEntry then drops it, restoring the title with nothing unsaved.
    const DateTimeValue later = DateTimeValue::encode(kDay.addDays(1), 0, 0, 0);
    QCOMPARE(notebook.saveEntry(*entry, later), std::optional(Texts::dueInPast()));
    QCOMPARE(notebook.store().state(), NoteStore::State::Edit);
    notebook.endEntry();
    QCOMPARE(notebook.store().state(), NoteStore::State::Browse);
    QCOMPARE(titles(notebook.store()), QStringList({"t", "聖誕夜"}));
    QVERIFY(!notebook.hasUnsavedChanges());

    // Saved, the note changes where it is.
    entry = notebook.beginEdit();
    entry->title = QStringLiteral("changed");
    entry->minute = 30;
    QVERIFY(!notebook.saveEntry(*entry, testNow()));
    notebook.endEntry();
    QCOMPARE(titles(notebook.store()), QStringList({"changed", "聖誕夜"}));
    QCOMPARE(notebook.store().dateTime(kDue), at(7, 30, 9));
    QCOMPARE(notebook.store().text(kContent), QStringLiteral("a\r\nb"));
    QVERIFY(notebook.hasUnsavedChanges());

    // No notes, nothing to edit.
    notebook.clear();
    QVERIFY(!notebook.beginEdit());
}

void TestNotesLogic::removeClearSaveReload() {
    QTemporaryDir dir;
    const QString path = writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                                       {{QTime(9, 0), QStringLiteral("a")},
                                        {QTime(9, 1), QStringLiteral("b")},
                                        {QTime(9, 2), QStringLiteral("c")}});
    Notebook notebook(path);
    notebook.open();
    notebook.fillReminders();
    notebook.store().moveTo(1);
    // Row 1 is current, so "b" is removed. The reload drops that unsaved removal.
    notebook.removeCurrent();
    QCOMPARE(titles(notebook.store()), QStringList({"a", "c"}));
    QVERIFY(notebook.hasUnsavedChanges());
    // Read again, what was not saved is gone.
    notebook.reload();
    QCOMPARE(titles(notebook.store()), QStringList({"a", "b", "c"}));
    QVERIFY(!notebook.hasUnsavedChanges());

    // Cleared: no notes, and nothing more to remove; the lists change only
    // when the notebook is saved.
    notebook.clear();
    QVERIFY(notebook.isEmpty());
    notebook.removeCurrent();
    QVERIFY(notebook.hasUnsavedChanges());
    QCOMPARE(notebook.reminders().NoteTitleList.size(), 3);

    // Saved: in the file, read back, the lists refilled.
    notebook.reload();
    Notebook::Entry entry = notebook.beginNew(kDay);
    entry.title = QStringLiteral("d");
    entry.content = QStringLiteral("x");
    QVERIFY(!notebook.saveEntry(entry, testNow()));
    notebook.save();
    QVERIFY(!notebook.hasUnsavedChanges());
    QCOMPARE(titlesOnFile(path), 4);
    QCOMPARE(notebook.store().recNo(), 0);
    QCOMPARE(notebook.reminders().NoteTitleList, QStringList({"a", "b", "c", "d"}));
    // Cleared and saved: an empty file, empty lists.
    notebook.clear();
    notebook.save();
    QCOMPARE(titlesOnFile(path), 0);
    QVERIFY(notebook.reminders().NoteDueList.isEmpty());
    // The file gone, a reload gives an empty notebook.
    QVERIFY(QFile::remove(path));
    notebook.reload();
    QVERIFY(notebook.store().isOpen() && notebook.isEmpty());
}

void TestNotesLogic::failedReloadKeepsTheNotes() {
    QTemporaryDir dir;
    const QString path =
        writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                      {{QTime(9, 0), QStringLiteral("a")}, {QTime(9, 1), QStringLiteral("b")}});
    // The file is spoilt right after the save, so that it does not read back.
    bool spoil = false;
    // At the Replaced step the hook truncates the file at the path and writes "spoilt" into it, so
    // reading the saved file back fails. It does nothing while `spoil` is false.
    Notebook notebook(path, [&](NoteSqlite::SaveStep step) {
        QFile file(path);
        if (spoil && step == NoteSqlite::SaveStep::Replaced &&
            file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("spoilt");
    });
    notebook.open();
    notebook.fillReminders();
    Notebook::Entry entry = notebook.beginNew(kDay);
    entry.title = QStringLiteral("new");
    entry.content = QStringLiteral("x");
    QVERIFY(!notebook.saveEntry(entry, testNow()));
    spoil = true;
    // The save throws an error whose text begins with its fixed part followed by the path.
    QVERIFY(errorOf([&] { notebook.save(); }).startsWith(QStringLiteral("無法開啟檔案「") + path));
    // The notes are still in memory, as saved, and the lists show them.
    const QStringList three = {"a", "b", "new"};
    QVERIFY(notebook.store().isOpen());
    QCOMPARE(titles(notebook.store()), three);
    QCOMPARE(notebook.reminders().NoteTitleList, three);
    // Saved again, they are back in the file.
    spoil = false;
    notebook.save();
    QStringList onFile;
    QCOMPARE(titlesOnFile(path, &onFile), 3);
    QCOMPARE(onFile, three);
}

void TestNotesLogic::reminderCheck_data() {
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QList<QTime>>("notes"); // due on kDay, in store order
    QTest::addColumn<QTime>("now");          // on kDay
    QTest::addColumn<int>("shown");          // -1: nothing, -2: "no notes"
    // The due times are out of order on purpose: 11:00, 10:00, 13:00. At 12:00, notes 0 and 1 are
    // due and index 1 is shown; at 10:00 only index 1 is; at 13:00:00.001 all are, giving index 2.
    const QList<QTime> three = {QTime(11, 0), QTime(10, 0), QTime(13, 0)};
    QTest::newRow("not armed") << false << three << QTime(12, 0) << -1;
    QTest::newRow("no notes") << true << QList<QTime>() << QTime(12, 0) << -2;
    QTest::newRow("not armed, no notes") << false << QList<QTime>() << QTime(12, 0) << -1;
    QTest::newRow("none due yet") << true << three << QTime(9, 59, 59, 999) << -1;
    QTest::newRow("due at its second") << true << three << QTime(10, 0) << 1;
    QTest::newRow("of several due, the last in store order") << true << three << QTime(12, 0) << 1;
    QTest::newRow("all due") << true << three << QTime(13, 0, 0, 1) << 2;
}

void TestNotesLogic::reminderCheck() {
    QFETCH(bool, armed);
    QFETCH(QList<QTime>, notes);
    QFETCH(QTime, now);
    QFETCH(int, shown);
    QTemporaryDir dir;
    QList<Note> written;
    for (const QTime& t : notes)
        written << Note{t, t.toString(u"HH:mm")};
    Notebook notebook(writeNotebook(dir.filePath(QStringLiteral("note.dat")), written));
    notebook.open();
    notebook.fillReminders();
    // A note added and not saved is not in the lists, and never reminded.
    Notebook::Entry entry = notebook.beginNew(kDay);
    entry.hour = 0;
    entry.title = QStringLiteral("unsaved");
    entry.content = QStringLiteral("x");
    notebook.saveEntry(entry, DateTimeValue::encode(kDay, 0, 0, 0));
    // The separator is set to "-"; the check resets it to "/".
    notebook.dateSeparator().set(u'-');

    const QDateTime moment(kDay, now);
    const ReminderLists::Check check =
        notebook.checkReminders(armed, DateTimeValue::fromQDateTime(moment));
    QCOMPARE(notebook.dateSeparator().value(), QChar(u'/'));
    using Outcome = ReminderLists::Check::Outcome;
    // In the "no notes" row the notebook in memory still holds the unsaved note, so the check
    // gives Nothing. Only after the reload drops it does the check give NoNotes.
    if (shown == -2) {
        // The notebook in memory is looked at, not the lists: with the
        // unsaved note gone, there are no notes.
        QCOMPARE(check.outcome, Outcome::Nothing);
        notebook.reload();
        QCOMPARE(notebook.checkReminders(armed, DateTimeValue::fromQDateTime(moment)).outcome,
                 Outcome::NoNotes);
        return;
    }
    // A shown note comes with its index; otherwise the check gives Nothing and index -1.
    QCOMPARE(check.outcome, shown < 0 ? Outcome::Nothing : Outcome::Show);
    QCOMPARE(check.index, qsizetype(shown < 0 ? -1 : shown));
}

void TestNotesLogic::savePendingChanges() {
    QTemporaryDir dir;
    const QString path = writeNotebook(dir.filePath(QStringLiteral("note.dat")),
                                       {{QTime(9, 0), QStringLiteral("a")}});
    Notebook notebook(path);
    notebook.open();
    const QByteArray before = contents(path);
    // Nothing pending, nothing written.
    QCOMPARE(notebook.savePending(), QString());
    QCOMPARE(contents(path), before);

    Notebook::Entry entry = notebook.beginNew(kDay);
    entry.title = QStringLiteral("new");
    entry.content = QStringLiteral("x");
    QVERIFY(!notebook.saveEntry(entry, testNow()));
    // Saved with an edit in progress: the edit goes on and can still be
    // saved.
    notebook.store().moveTo(0);
    std::optional<Notebook::Entry> edit = notebook.beginEdit();
    QCOMPARE(notebook.savePending(), Texts::savedNotes().arg(path));
    QVERIFY(!notebook.hasUnsavedChanges());
    QCOMPARE(notebook.store().state(), NoteStore::State::Edit);
    QStringList onFile;
    QCOMPARE(titlesOnFile(path, &onFile), 2);
    QCOMPARE(onFile, QStringList({"a", "new"}));
    edit->title = QStringLiteral("edited");
    // The edit begun before the save can still be saved afterwards, changing note 0 in memory
    // only.
    QVERIFY(!notebook.saveEntry(*edit, testNow()));
    QCOMPARE(titles(notebook.store()), QStringList({"edited", "new"}));

    // Left without a save, nothing is pending any more.
    notebook.leave();
    QCOMPARE(notebook.savePending(), QString());
    QCOMPARE(titlesOnFile(path, &onFile), 2);
    QCOMPARE(onFile, QStringList({"a", "new"}));
}

// Runs the tests under a QCoreApplication with no GUI. emptyNotebookIsShipped needs that
// application to find the program's directory.
QTEST_GUILESS_MAIN(TestNotesLogic)
#include "tst_notes_logic.moc"
