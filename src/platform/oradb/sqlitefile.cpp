#include "sqlitefile.h"

#include "oraerror.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace platform::oradb {

void SqliteCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

bool isMemoryPath(const QString& path)
{
    return path.isEmpty() || path == QLatin1String(":memory:");
}

db::SqliteStatementPtr prepareSql(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw sqliteError(QString::fromUtf8(sqlite3_errmsg(db)));
    return db::SqliteStatementPtr(raw);
}

SqliteHandle openSqlite(const QString& path, OpenMode mode)
{
    // A session, like its connection, is used by one thread at a time (the
    // sequence connection behind its own lock): SQLite need not lock each
    // call, and a wide row's hundreds of column reads each took its mutex.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::Create || isMemoryPath(path))
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        const QString reason = !QFileInfo::exists(path) ? QStringLiteral("the file does not exist")
                                                        : QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        throw oraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified (cannot open %1: %2)")
                                  .arg(path, reason));
    }
    sqlite3_busy_timeout(raw, kDefaultLockTimeout);
    return db;
}

void prepareFile(sqlite3* db, const QString& path)
{
    if (isMemoryPath(path))
        return;
    const auto damaged = [&](const QString& what) {
        return oraError(1122, QStringLiteral("database file %1 failed verification check (%2)").arg(path, what));
    };
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr) != SQLITE_OK)
            throw damaged(QString::fromUtf8(sqlite3_errmsg(db)));
        db::SqliteStatementPtr check(raw);
        const int rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW)
            throw damaged(QString::fromUtf8(sqlite3_errmsg(db)));
        const QString result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        if (result != QLatin1String("ok"))
            throw damaged(result);
    }
    // A file that cannot be written (or another program holding it in the
    // older journal mode) keeps its mode; reading it works either way.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
}

}  // namespace platform::oradb
