#pragma once

#include "platform/db/driver.h"

#include "platform/db/drivers/sqlitecursor.h"

#include <QStringList>

#include <unordered_map>

struct sqlite3;

namespace platform::db {

// A plain SQLite session: the SQL goes to SQLite as it is. Registered as the
// driver "SQLITE"; its parameter "DATABASE NAME" is a file path or ":memory:",
// and "CREATE DATABASE=TRUE" creates a file that is not there (without it, a
// missing file is an error).
class SqliteConnection final : public Connection {
public:
    // `create`: a file that is not there is created rather than refused.
    explicit SqliteConnection(const QString& path, bool create = true);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::unique_ptr<Cursor> open(const SqlStatement& statement) override;
    std::int64_t execute(const SqlStatement& statement) override;

    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    QString driverName() const override { return QStringLiteral("SQLITE"); }

    sqlite3* handle() const { return db_; }

private:
    void executeText(const char* sql);
    void executeSavepointCommand(const char* command, const QString& name);
    std::int64_t executeCached(const SqlStatement& statement);

    sqlite3* db_ = nullptr;
    // Single statements run by execute(), kept prepared: update objects run
    // the same wide statements again and again.
    std::unordered_map<QString, SqliteStatementPtr> prepared_;
};

// The factory registered as "SQLITE".
std::unique_ptr<Connection> connectSqlite(const QStringList& params);

}  // namespace platform::db
