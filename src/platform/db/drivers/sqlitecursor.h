#pragma once

#include "platform/db/driver.h"

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

// Takes back the statements it handed out (a cache of prepared statements).
class SqliteStatementHome {
public:
    virtual ~SqliteStatementHome() = default;
    virtual void giveBack(sqlite3_stmt* statement) = 0;
};

// Lets a prepared SQLite statement go: back to its home while that is still
// there, finalized otherwise.
struct SqliteStatementDeleter {
    std::weak_ptr<SqliteStatementHome> home;
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatementPtr = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

// Throws DatabaseError with SQLite's message for the connection.
[[noreturn]] void throwSqliteError(sqlite3* db, int resultCode);

// A result set read from a prepared SQLite statement, step by step. Each cell
// is stored by its column's declared type: a DateTime column's number becomes
// a date-time cell, a text in a numeric column stays a text, and so on.
class SqliteCursor final : public Cursor {
public:
    // `beforeStep` runs before every sqlite3_step (for example to restore the
    // statement's session state); it may be empty.
    SqliteCursor(sqlite3* db, SqliteStatementPtr statement, QVector<ColumnInfo> columns,
                 std::function<void()> beforeStep = {});

    const QVector<ColumnInfo>& columns() const override { return columns_; }
    int fetch(RowWriter& writer, std::vector<Row>& out, int maxRows) override;

private:
    sqlite3* db_;
    SqliteStatementPtr statement_;
    QVector<ColumnInfo> columns_;
    std::function<void()> beforeStep_;
    bool done_ = false;
};

// Column metadata of a prepared statement from SQLite's declared types, for
// drivers that have no better source ("INTEGER" -> Integer, "REAL" -> Float,
// "DATE"/"DATETIME" -> DateTime, "BLOB" -> Blob, anything else String).
QVector<ColumnInfo> sqliteColumns(sqlite3_stmt* statement);

}  // namespace platform::db
