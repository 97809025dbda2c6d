#include "notes/NoteSqlite.h"

#include "core/AppError.h"
#include "core/Texts.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {
const char16_t kSelect[] = u"SELECT * FROM notes ORDER BY rowid";

// SQLite's own account of a failure, turned into the store's error by the
// caller, which knows whether it was reading or writing.
struct SqliteError {
    QString reason;
};

SqliteError errorOf(sqlite3* db) {
    return {QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory")};
}

// One connection, closed on every way out.
class Database {
public:
    Database(const QString& path, int flags) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const SqliteError error = errorOf(m_db);
            sqlite3_close(m_db);
            throw error;
        }
        // Another copy of the program may be saving the same file.
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() const { throw errorOf(m_db); }

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(const Database& db, const QString& sql) : m_db(db) {
        if (sqlite3_prepare16_v2(db.handle(), sql.utf16(), -1, &m_stmt, nullptr) != SQLITE_OK)
            db.fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_stmt; }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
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
    if (declared.compare(u"DATETIME", Qt::CaseInsensitive) == 0)
        return NoteColumnType::DateTime;
    if (declared.compare(u"TEXT", Qt::CaseInsensitive) == 0)
        return NoteColumnType::Text;
    return NoteColumnType::Other;
}

QVariant cell(sqlite3_stmt* stmt, int i, NoteColumnType type) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        if (type == NoteColumnType::DateTime)
            return sqlite3_column_double(stmt, i);
        return static_cast<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        const void* data = sqlite3_column_text16(stmt, i);
        return text16(data, sqlite3_column_bytes16(stmt, i));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QByteArray(data, sqlite3_column_bytes(stmt, i));
    }
    default:
        return {};
    }
}

NoteRows readRows(const QString& path) {
    // Read-write, so that a save cut short by a crash is rolled back here.
    Database db(path, SQLITE_OPEN_READWRITE);
    Statement select(db, QString::fromUtf16(kSelect));
    sqlite3_stmt* stmt = select.handle();
    NoteRows rows;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const auto* name = sqlite3_column_name16(stmt, i);
        const auto* declared = sqlite3_column_decltype16(stmt, i);
        const QString declaredType =
            declared ? QString::fromUtf16(static_cast<const char16_t*>(declared)) : QString();
        rows.columns << NoteColumn{QString::fromUtf16(static_cast<const char16_t*>(name)),
                                   typeOf(declaredType)};
    }
    while (select.step()) {
        for (int i = 0; i < count; ++i)
            rows.cells.append(cell(stmt, i, rows.columns[i].type));
    }
    return rows;
}

QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString createSql(const QList<NoteColumn>& columns) {
    QStringList defs;
    for (const NoteColumn& c : columns) {
        if (c.type == NoteColumnType::DateTime)
            defs << quoted(c.name) + QStringLiteral(" DATETIME");
        else if (c.type == NoteColumnType::Text)
            defs << quoted(c.name) + QStringLiteral(" TEXT");
        else
            defs << quoted(c.name);
    }
    return QStringLiteral("CREATE TABLE notes (%1)").arg(defs.join(QStringLiteral(", ")));
}

QString insertSql(qsizetype columns) {
    QStringList marks(columns, QStringLiteral("?"));
    return QStringLiteral("INSERT INTO notes VALUES (%1)").arg(marks.join(u','));
}

void bind(const Statement& insert, int i, const QVariant& value) {
    sqlite3_stmt* stmt = insert.handle();
    // The values outlive the statement's step, so SQLite needs no copies.
    switch (value.typeId()) {
    case QMetaType::Double:
        insert.check(sqlite3_bind_double(stmt, i, value.toDouble()));
        break;
    case QMetaType::LongLong:
        insert.check(sqlite3_bind_int64(stmt, i, value.toLongLong()));
        break;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(value.constData());
        insert.check(
            sqlite3_bind_text16(stmt, i, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_STATIC));
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(value.constData());
        insert.check(
            sqlite3_bind_blob(stmt, i, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC));
        break;
    }
    default:
        insert.check(sqlite3_bind_null(stmt, i));
    }
}

void writeRows(const QString& path, const NoteRows& rows,
               const std::function<void()>& beforeCommit) {
    Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Takes effect only while the file is new.
    db.exec("PRAGMA encoding = 'UTF-16le'");
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec("DROP TABLE IF EXISTS notes");
        Statement(db, createSql(rows.columns)).step();
        Statement insert(db, insertSql(rows.columns.size()));
        const qsizetype width = rows.columns.size();
        const qsizetype count = rows.rowCount();
        for (qsizetype r = 0; r < count; ++r) {
            const QVariant* row = rows.cells.constData() + r * width;
            for (qsizetype c = 0; c < width; ++c)
                bind(insert, static_cast<int>(c + 1), row[c]);
            insert.step();
            insert.check(sqlite3_reset(insert.handle()));
        }
        if (beforeCommit)
            beforeCommit();
        db.exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
} // namespace

namespace NoteSqlite {

NoteRows read(const QString& path) {
    if (!QFileInfo::exists(path))
        throw AppError(Texts::StoreFileNotFound.arg(path));
    try {
        return readRows(path);
    } catch (const SqliteError& e) {
        throw AppError(Texts::StoreFileUnreadable.arg(path, e.reason));
    }
}

void write(const QString& path, const NoteRows& rows, const std::function<void()>& beforeCommit) {
    try {
        writeRows(path, rows, beforeCommit);
    } catch (const SqliteError& e) {
        throw AppError(Texts::StoreFileNotSaved.arg(path, e.reason));
    }
}

} // namespace NoteSqlite
