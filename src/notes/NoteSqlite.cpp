// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/NoteSqlite.h"

#include "core/AppError.h"
#include "core/Texts.h"
#include "notes/NoteText.h"
#include "platform/DataFile.h"
#include "platform/Logging.h"
#include "platform/RuntimeLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
const char16_t kSelect[] = u"SELECT * FROM notes ORDER BY rowid";
const QString kDateTimeType = QStringLiteral("DATETIME");
const QString kTextType = QStringLiteral("TEXT");

// Why a read or a save failed, turned into the store's error by the caller,
// which knows whether it was reading or writing.
struct Failure {
    QString reason;
};

// libsqlite3, loaded while a read or a save runs and let go after it: the
// program reads note.dat at start and then only when the notebook is opened
// or saved, and the library's pages would otherwise stay mapped all along.
class SqliteLibrary {
public:
    static constexpr const char* kName = "libsqlite3.so.0";

    // Loads the library, or fails with the loader's reason.
    SqliteLibrary() {
        if (!m_library.load({QString::fromLatin1(kName)},
                            {
                                {bind_blob, "sqlite3_bind_blob"},
                                {bind_double, "sqlite3_bind_double"},
                                {bind_int64, "sqlite3_bind_int64"},
                                {bind_null, "sqlite3_bind_null"},
                                {bind_text, "sqlite3_bind_text"},
                                {bind_text16, "sqlite3_bind_text16"},
                                {busy_timeout, "sqlite3_busy_timeout"},
                                {close, "sqlite3_close"},
                                {close_v2, "sqlite3_close_v2"},
                                {column_blob, "sqlite3_column_blob"},
                                {column_bytes, "sqlite3_column_bytes"},
                                {column_bytes16, "sqlite3_column_bytes16"},
                                {column_count, "sqlite3_column_count"},
                                {column_decltype16, "sqlite3_column_decltype16"},
                                {column_double, "sqlite3_column_double"},
                                {column_int, "sqlite3_column_int"},
                                {column_int64, "sqlite3_column_int64"},
                                {column_name16, "sqlite3_column_name16"},
                                {column_text16, "sqlite3_column_text16"},
                                {column_type, "sqlite3_column_type"},
                                {errmsg, "sqlite3_errmsg"},
                                {exec, "sqlite3_exec"},
                                {finalize, "sqlite3_finalize"},
                                {open_v2, "sqlite3_open_v2"},
                                {prepare16_v2, "sqlite3_prepare16_v2"},
                                {reset, "sqlite3_reset"},
                                {step, "sqlite3_step"},
                            })) {
            qCWarning(lcNotes, "libsqlite3 could not be loaded: %s",
                      qUtf8Printable(m_library.error()));
            throw Failure{m_library.error()};
        }
    }
    SqliteLibrary(const SqliteLibrary&) = delete;
    SqliteLibrary& operator=(const SqliteLibrary&) = delete;

    decltype(&::sqlite3_bind_blob) bind_blob = nullptr;
    decltype(&::sqlite3_bind_double) bind_double = nullptr;
    decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&::sqlite3_bind_null) bind_null = nullptr;
    decltype(&::sqlite3_bind_text) bind_text = nullptr;
    decltype(&::sqlite3_bind_text16) bind_text16 = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_close) close = nullptr;
    decltype(&::sqlite3_close_v2) close_v2 = nullptr;
    decltype(&::sqlite3_column_blob) column_blob = nullptr;
    decltype(&::sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&::sqlite3_column_bytes16) column_bytes16 = nullptr;
    decltype(&::sqlite3_column_count) column_count = nullptr;
    decltype(&::sqlite3_column_decltype16) column_decltype16 = nullptr;
    decltype(&::sqlite3_column_double) column_double = nullptr;
    decltype(&::sqlite3_column_int) column_int = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_name16) column_name16 = nullptr;
    decltype(&::sqlite3_column_text16) column_text16 = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_prepare16_v2) prepare16_v2 = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_step) step = nullptr;

private:
    RuntimeLibrary m_library;
};

// The library while a read or a save runs; nullptr between them.
const SqliteLibrary* sqlite = nullptr;

// Holds the library for as long as it lives; the outermost one loads it.
class UsingSqlite {
public:
    UsingSqlite() {
        if (!sqlite) {
            m_library = std::make_unique<const SqliteLibrary>();
            sqlite = m_library.get();
        }
    }
    ~UsingSqlite() {
        if (m_library)
            sqlite = nullptr;
    }
    UsingSqlite(const UsingSqlite&) = delete;
    UsingSqlite& operator=(const UsingSqlite&) = delete;

private:
    std::unique_ptr<const SqliteLibrary> m_library;
};

Failure errorOf(sqlite3* db) {
    return {db ? QString::fromUtf8(sqlite->errmsg(db)) : Texts::outOfMemory()};
}

Failure systemError(int error = errno) {
    return {QString::fromLocal8Bit(std::strerror(error))};
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// One connection, closed on every way out.
class Database {
public:
    Database(const QString& path, int flags) {
        if (sqlite->open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const Failure error = errorOf(m_db);
            sqlite->close(m_db);
            throw error;
        }
        // Another copy of the program may be saving the same file.
        sqlite->busy_timeout(m_db, 2000);
    }
    ~Database() { sqlite->close_v2(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql) {
        if (sqlite->exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // Closes now, so that a failure to finish the file is seen.
    void close() {
        if (sqlite->close(m_db) != SQLITE_OK)
            fail();
        m_db = nullptr;
    }
    [[noreturn]] void fail() const { throw errorOf(m_db); }

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(const Database& db, const QString& sql) : m_db(db) {
        if (sqlite->prepare16_v2(db.handle(), sql.utf16(), -1, &m_stmt, nullptr) != SQLITE_OK)
            db.fail();
    }
    ~Statement() { sqlite->finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_stmt; }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite->step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_db.fail();
        return false;
    }
    void check(int rc) const {
        if (rc != SQLITE_OK)
            m_db.fail();
    }

private:
    const Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

QString text16(const void* data, int bytes) {
    return QString(static_cast<const QChar*>(data), bytes / 2);
}

NoteColumnType typeOf(const QString& declared) {
    if (declared.compare(kDateTimeType, Qt::CaseInsensitive) == 0)
        return NoteColumnType::DateTime;
    if (declared.compare(kTextType, Qt::CaseInsensitive) == 0)
        return NoteColumnType::Text;
    return NoteColumnType::Other;
}

QVariant cell(sqlite3_stmt* stmt, int i, NoteColumnType type) {
    switch (sqlite->column_type(stmt, i)) {
    case SQLITE_INTEGER:
        // A DATETIME column stores a whole day count as an integer.
        if (type == NoteColumnType::DateTime)
            return sqlite->column_double(stmt, i);
        return static_cast<qint64>(sqlite->column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite->column_double(stmt, i);
    case SQLITE_TEXT: {
        const void* data = sqlite->column_text16(stmt, i);
        return text16(data, sqlite->column_bytes16(stmt, i));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite->column_blob(stmt, i));
        return QByteArray(data, sqlite->column_bytes(stmt, i));
    }
    default:
        return {};
    }
}

NoteRows readRows(const QString& path) {
    // Read-write, so that a save another program left midway is rolled back
    // here.
    Database db(path, SQLITE_OPEN_READWRITE);
    Statement select(db, QString::fromUtf16(kSelect));
    sqlite3_stmt* stmt = select.handle();
    NoteRows rows;
    const int count = sqlite->column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const auto* name = sqlite->column_name16(stmt, i);
        const auto* declared = sqlite->column_decltype16(stmt, i);
        const QString declaredType =
            declared ? QString::fromUtf16(static_cast<const char16_t*>(declared)) : QString();
        const NoteColumnType type = typeOf(declaredType);
        rows.columns << NoteColumn{QString::fromUtf16(static_cast<const char16_t*>(name)), type,
                                   type == NoteColumnType::Other ? declaredType : QString()};
    }
    while (select.step()) {
        for (int i = 0; i < count; ++i)
            rows.cells.append(cell(stmt, i, rows.columns[i].type));
    }
    return rows;
}

// What the old file was, for the new one to carry on.
struct OldFile {
    bool exists = false;
    struct stat status {};
    QByteArray encoding = "UTF-16le";
};

// The text encoding the header of an SQLite file names.
QByteArray encodingOf(const QString& path, const QByteArray& otherwise) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return otherwise;
    const QByteArray header = file.read(60);
    if (header.size() < 60 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return otherwise;
    switch (qFromBigEndian<quint32>(header.constData() + 56)) {
    case 1:
        return "UTF-8";
    case 3:
        return "UTF-16be";
    default:
        return otherwise;
    }
}

// Leaves the old file whole on its own: SQLite rolls back a journal that a
// writer dying midway left beside it and copies a write-ahead log into it.
// Either would otherwise be applied to the new file once it takes the old
// one's name, and spoil it.
OldFile settle(const QString& path) {
    OldFile old;
    if (::stat(nativePath(path).constData(), &old.status) != 0) {
        if (errno == ENOENT)
            return old;
        throw systemError();
    }
    if (S_ISDIR(old.status.st_mode))
        throw systemError(EISDIR);
    // A file the user made read-only stays as it is.
    if (::access(nativePath(path).constData(), W_OK) != 0)
        throw systemError();
    old.exists = true;

    sqlite3* db = nullptr;
    int rc = sqlite->open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite->busy_timeout(db, 2000);
        rc = sqlite->exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    const Failure failure = errorOf(db);
    sqlite->close_v2(db);
    // Another program is writing it.
    if ((rc & 0xff) == SQLITE_BUSY)
        throw failure;
    if (rc != SQLITE_OK) {
        // SQLite could not make sense of the old file: what lies beside it can
        // no longer help it, only harm the new one.
        for (const char* suffix : {"-journal", "-wal"}) {
            const QByteArray sidecar = nativePath(path) + suffix;
            struct stat status {};
            if (::lstat(sidecar.constData(), &status) != 0)
                continue;
            if (!S_ISREG(status.st_mode))
                throw failure;
            if (::unlink(sidecar.constData()) != 0)
                throw systemError();
        }
    }
    old.encoding = encodingOf(path, old.encoding);
    return old;
}

// The new notebook, beside the old one so that a rename can put it in place.
// It is removed again unless it took the old one's place.
class NewFile {
public:
    explicit NewFile(const QString& target) {
        for (int attempt = 0;; ++attempt) {
            m_path = QStringLiteral("%1.new-%2")
                         .arg(target, QString::number(QRandomGenerator::global()->generate(), 36));
            // The mode a new notebook takes: the usual one, less the umask.
            const int fd =
                ::open(nativePath(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                struct stat status {};
                // The notes are nobody else's business until the file is done.
                const bool ok = ::fstat(fd, &status) == 0 && ::fchmod(fd, 0600) == 0;
                const int error = errno;
                ::close(fd);
                if (!ok) {
                    ::unlink(nativePath(m_path).constData());
                    m_path.clear();
                    throw systemError(error);
                }
                m_mode = status.st_mode & 07777;
                return;
            }
            if (errno != EEXIST || attempt == 100) {
                m_path.clear();
                throw systemError();
            }
        }
    }
    ~NewFile() {
        if (!m_path.isEmpty())
            ::unlink(nativePath(m_path).constData());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const QString& path() const { return m_path; }

    // Empties it for another try.
    void clear() {
        if (::truncate(nativePath(m_path).constData(), 0) != 0)
            throw systemError();
    }

    // Gives it the old file's mode and, where allowed, its owner, and puts
    // it on disk.
    void finish(const OldFile& old) {
        const int fd = ::open(nativePath(m_path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw systemError();
        const auto closeFile = qScopeGuard([fd] { ::close(fd); });
        if (old.exists) {
            m_mode = old.status.st_mode & 07777;
            // Root may hand the file back to its owner, a member of its group
            // to the group; otherwise it stays the saver's own, and the saver
            // could write the old one anyway.
            [[maybe_unused]] const bool handedBack =
                ::fchown(fd, static_cast<uid_t>(-1), old.status.st_gid) == 0 &&
                ::fchown(fd, old.status.st_uid, static_cast<gid_t>(-1)) == 0;
        }
        if (::fchmod(fd, m_mode) != 0 || ::fsync(fd) != 0)
            throw systemError();
    }

    // Puts it in the old file's place, for good.
    void replace(const QString& target) {
        if (::rename(nativePath(m_path).constData(), nativePath(target).constData()) != 0)
            throw systemError();
        m_path.clear();
        // The rename is done either way; a directory that cannot be synced
        // only risks losing it in a power cut, which leaves the old notebook.
        const int dir = ::open(nativePath(QFileInfo(target).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

private:
    QString m_path;
    mode_t m_mode = 0644;
};

QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A declared type is written again only when it reads as plain words with an
// optional size, as SQL writes one; anything stranger is left out rather than
// let into the new file's schema.
bool plainType(const QString& type) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*( +[A-Za-z_][A-Za-z0-9_]*)*)"
                       R"(( *\( *[+-]?[0-9]+(\.[0-9]+)? *(, *[+-]?[0-9]+(\.[0-9]+)? *)?\))?$)"));
    return plain.match(type).hasMatch();
}

// How SQLite treats a value stored in a column, by the column's declared
// type. INTEGER affinity stores what NUMERIC does.
enum class Affinity { Blob, Text, Numeric, Real };

Affinity affinityOf(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(u"INT"))
        return Affinity::Numeric;
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return Affinity::Text;
    if (type.isEmpty() || type.contains(u"BLOB"))
        return Affinity::Blob;
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

// Whether SQLite would store this value as something that reads back
// otherwise. A real without a fraction becomes an integer in numeric
// columns (a date-time column reads it back as the same day count), and -0
// becomes 0 in real ones. Texts in numeric columns are left for SQLite
// itself to judge, after the fact.
bool alters(Affinity affinity, NoteColumnType type, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return affinity == Affinity::Text || affinity == Affinity::Real;
    case QMetaType::Double: {
        const double d = value.toDouble();
        switch (affinity) {
        case Affinity::Text:
            return true;
        case Affinity::Blob:
            return false;
        case Affinity::Real:
            return d == 0 && std::signbit(d);
        case Affinity::Numeric:
            return type != NoteColumnType::DateTime &&
                   (d == 0 || (std::trunc(d) == d && std::fabs(d) < 2251799813685248.0));
        }
        return false;
    }
    default:
        return false;
    }
}

// The type each column is declared with: its own, unless that would change
// one of its values; then none, which keeps every value as it is.
QStringList declaredTypes(const NoteRows& rows) {
    QStringList types;
    const qsizetype width = rows.columns.size();
    for (qsizetype c = 0; c < width; ++c) {
        const NoteColumn& column = rows.columns[c];
        QString type = column.type == NoteColumnType::DateTime ? kDateTimeType
                       : column.type == NoteColumnType::Text   ? kTextType
                       : plainType(column.sqlType)             ? column.sqlType
                                                               : QString();
        const Affinity affinity = affinityOf(type);
        if (affinity != Affinity::Blob) {
            for (qsizetype i = c; i < rows.cells.size(); i += width) {
                if (alters(affinity, column.type, rows.cells[i])) {
                    type.clear();
                    break;
                }
            }
        }
        types << type;
    }
    return types;
}

QString createSql(const QList<NoteColumn>& columns, const QStringList& types) {
    QStringList defs;
    for (qsizetype c = 0; c < columns.size(); ++c)
        defs << (types[c].isEmpty() ? quoted(columns[c].name)
                                    : quoted(columns[c].name) + u' ' + types[c]);
    return QStringLiteral("CREATE TABLE notes (%1)").arg(defs.join(QStringLiteral(", ")));
}

QString insertSql(qsizetype columns) {
    QStringList marks(columns, QStringLiteral("?"));
    return QStringLiteral("INSERT INTO notes VALUES (%1)").arg(marks.join(u','));
}

void bind(const Statement& insert, int i, const QVariant& value) {
    sqlite3_stmt* stmt = insert.handle();
    switch (value.typeId()) {
    case QMetaType::Double:
        insert.check(sqlite->bind_double(stmt, i, value.toDouble()));
        break;
    case QMetaType::LongLong:
        insert.check(sqlite->bind_int64(stmt, i, value.toLongLong()));
        break;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(value.constData());
        const int bytes = static_cast<int>(s.size() * 2);
        if (NoteText::hasHalfCharacter(s)) {
            const QString whole = NoteText::wholeCharacters(s);
            insert.check(sqlite->bind_text16(stmt, i, whole.utf16(), bytes, SQLITE_TRANSIENT));
        } else {
            // The value outlives the statement's step: SQLite needs no copy.
            insert.check(sqlite->bind_text16(stmt, i, s.utf16(), bytes, SQLITE_STATIC));
        }
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(value.constData());
        insert.check(
            sqlite->bind_blob(stmt, i, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC));
        break;
    }
    default:
        insert.check(sqlite->bind_null(stmt, i));
    }
}

// The first column whose declared type turned some of its texts into
// numbers, or -1. Which texts SQLite reads as numbers is its own rule.
int numberedTexts(const Database& db, const NoteRows& rows, const QStringList& types) {
    const qsizetype width = rows.columns.size();
    for (qsizetype c = 0; c < width; ++c) {
        const Affinity affinity = affinityOf(types[c]);
        if (affinity != Affinity::Numeric && affinity != Affinity::Real)
            continue;
        qint64 texts = 0;
        for (qsizetype i = c; i < rows.cells.size(); i += width)
            texts += rows.cells[i].typeId() == QMetaType::QString;
        if (texts == 0)
            continue;
        Statement count(db, QStringLiteral("SELECT count(*) FROM notes WHERE typeof(%1) = 'text'")
                                .arg(quoted(rows.columns[c].name)));
        if (!count.step() || sqlite->column_int64(count.handle(), 0) != texts)
            return static_cast<int>(c);
    }
    return -1;
}

void step(const NoteSqlite::SaveHook& hook, NoteSqlite::SaveStep at) {
    if (hook)
        hook(at);
}

int intOf(const Database& db, const char* sql) {
    Statement query(db, QString::fromLatin1(sql));
    return query.step() ? sqlite->column_int(query.handle(), 0) : 0;
}

// Copies the old notebook whole into the empty file at `into` when it holds
// anything besides its notes: every table, index, view and trigger, a user's
// own or one a newer version added, and what its header keeps for them
// (user_version, application_id). False when there is nothing more to keep,
// or when SQLite cannot read it whole; `into` may then hold part of it.
bool copyWhole(const QString& old, const QString& into) {
    try {
        Database db(old, SQLITE_OPEN_READONLY);
        const bool more =
            intOf(db, "SELECT count(*) FROM sqlite_schema WHERE sql IS NOT NULL AND "
                      "NOT (type = 'table' AND name = 'notes' COLLATE NOCASE)") != 0 ||
            intOf(db, "PRAGMA user_version") != 0 || intOf(db, "PRAGMA application_id") != 0;
        if (!more)
            return false;
        Statement vacuum(db, QStringLiteral("VACUUM INTO ?"));
        const QByteArray target = into.toUtf8();
        vacuum.check(sqlite->bind_text(vacuum.handle(), 1, target.constData(),
                                       static_cast<int>(target.size()), SQLITE_TRANSIENT));
        vacuum.step();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// The statements that made the indexes and triggers of the notes table, in
// the order they were made.
QStringList notesObjects(const Database& db) {
    Statement list(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type IN "
                                      "('index', 'trigger') AND tbl_name = 'notes' COLLATE NOCASE "
                                      "AND sql IS NOT NULL ORDER BY rowid"));
    QStringList statements;
    while (list.step())
        statements << text16(sqlite->column_text16(list.handle(), 0),
                             sqlite->column_bytes16(list.handle(), 0));
    return statements;
}

// Writes every row into the file at `path`: an empty one, or one that holds
// a copy of the old notebook, whose notes table it replaces. Returns as
// numberedTexts.
int build(const QString& path, bool copied, const NoteRows& rows, const QStringList& types,
          const QByteArray& encoding, const NoteSqlite::SaveHook& hook) {
    Database db(path, SQLITE_OPEN_READWRITE);
    // A copy keeps the old notebook's encoding.
    if (!copied)
        db.exec(QByteArray("PRAGMA encoding = '" + encoding + "'").constData());
    // A file cut short is never put in place, and the whole file is synced
    // once it is complete: no journal, no syncs of SQLite's own.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = OFF");
    db.exec("BEGIN");
    // The old notes go, and with them their indexes and triggers, made again
    // once the new notes are in, so that no trigger fires on the save itself.
    const QStringList objects = copied ? notesObjects(db) : QStringList();
    if (copied)
        db.exec("DROP TABLE IF EXISTS notes");
    Statement(db, createSql(rows.columns, types)).step();
    {
        Statement insert(db, insertSql(rows.columns.size()));
        const qsizetype width = rows.columns.size();
        const qsizetype count = rows.rowCount();
        for (qsizetype r = 0; r < count; ++r) {
            const QVariant* row = rows.cells.constData() + r * width;
            for (qsizetype c = 0; c < width; ++c)
                bind(insert, static_cast<int>(c + 1), row[c]);
            insert.step();
            insert.check(sqlite->reset(insert.handle()));
        }
    }
    for (const QString& statement : objects)
        Statement(db, statement).step();
    step(hook, NoteSqlite::SaveStep::Written);
    db.exec("COMMIT");
    const int changed = numberedTexts(db, rows, types);
    // The old notes' pages are free now: the file is made as small as a new
    // one.
    if (changed < 0 && copied)
        db.exec("VACUUM");
    db.close();
    return changed;
}

void writeRows(const QString& path, const NoteRows& rows, const NoteSqlite::SaveHook& hook) {
    // A link stays a link; its target takes the notes.
    const QString target = DataFile::saveTarget(path);
    const OldFile old = settle(target);
    step(hook, NoteSqlite::SaveStep::Settled);
    NewFile file(target);
    QStringList types = declaredTypes(rows);
    for (;;) {
        // A notebook that holds nothing but notes, or that SQLite cannot read
        // whole, starts afresh: the notes are what the program knows of it.
        const bool copied = old.exists && copyWhole(target, file.path());
        if (!copied)
            file.clear();
        const int changed = build(file.path(), copied, rows, types, old.encoding, hook);
        if (changed < 0)
            break;
        types[changed].clear();
        file.clear();
    }
    file.finish(old);
    step(hook, NoteSqlite::SaveStep::Synced);
    file.replace(target);
    step(hook, NoteSqlite::SaveStep::Replaced);
}
} // namespace

namespace NoteSqlite {

NoteRows read(const QString& path) {
    if (!QFileInfo::exists(path))
        throw AppError(Texts::storeFileNotFound().arg(path));
    // SQLite would wait on a FIFO until something wrote to it.
    DataFile::checkReadable(path);
    try {
        const UsingSqlite usingSqlite;
        return readRows(path);
    } catch (const Failure& e) {
        throw AppError(Texts::storeFileUnreadable().arg(path, e.reason));
    }
}

void write(const QString& path, const NoteRows& rows, const SaveHook& hook) {
    try {
        const UsingSqlite usingSqlite;
        writeRows(path, rows, hook);
    } catch (const Failure& e) {
        throw AppError(Texts::storeFileNotSaved().arg(path, e.reason));
    }
}

} // namespace NoteSqlite
