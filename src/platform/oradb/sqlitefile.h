#pragma once

#include "platform/db/drivers/sqlitecursor.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace platform::oradb {

// Whether opening a database file may create it.
enum class OpenMode { Existing, Create };

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// How long a statement waits for another session's write lock before it
// fails with ORA-00054, unless the session says otherwise.
inline constexpr int kDefaultLockTimeout = 5000;

bool isMemoryPath(const QString& path);

// Prepares one statement of the engine's own; an error is an Oracle error.
db::SqliteStatementPtr prepareSql(sqlite3* db, const char* sql);

// Opens a SQLite connection to an engine database: ":memory:" or a file,
// which must exist unless `mode` allows creating it. A file that cannot be
// opened is ORA-12154 naming the file and the reason.
SqliteHandle openSqlite(const QString& path, OpenMode mode);

// Checks a file as it is opened (SQLite's quick check: every page's
// structure, without comparing indexes to their tables) and turns it to the
// write-ahead log, so that readers and writers of several processes never
// wait for one another. A damaged file is ORA-01122 naming it and the damage.
void prepareFile(sqlite3* db, const QString& path);

}  // namespace platform::oradb
