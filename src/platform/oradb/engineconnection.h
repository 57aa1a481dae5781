#pragma once

#include "enginecursor.h"
#include "enginedatabase.h"
#include "routines.h"
#include "sequences.h"
#include "session.h"
#include "sqlitefile.h"
#include "statementcache.h"

#include "platform/db/driver.h"

#include <QHash>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::oradb {

// A session with an engine database: Oracle SQL in, SQLite underneath.
class EngineConnection final : public db::Connection, public RoutineContext {
public:
    // `path` is a database file or ":memory:"; `user` is the session's user
    // and current schema. A file that is not there is an error unless
    // `mode` asks for creating it; a damaged one is refused (ORA-01122).
    EngineConnection(const QString& path, const QString& user, std::shared_ptr<RoutineRegistry> routines = {},
                     OpenMode mode = OpenMode::Existing);
    ~EngineConnection() override;

    std::unique_ptr<db::Cursor> open(const db::SqlStatement& statement) override;
    std::int64_t execute(const db::SqlStatement& statement) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    // How long a statement waits for another session's write lock before
    // ORA-00054 (milliseconds).
    void setLockTimeout(int milliseconds);
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    QString driverName() const override { return QStringLiteral("ORAENGINE"); }

    // Runs any statement: a query gives a cursor, anything else the rows changed.
    struct Result {
        std::unique_ptr<db::Cursor> cursor;
        std::int64_t rows = 0;
    };
    Result run(const db::SqlStatement& statement);
    // Runs a script of statements separated by ";" or "/" lines; results are dropped.
    void executeScript(const QString& script);

    // The translation the engine runs for a statement (cached by text).
    std::shared_ptr<const Translation> translation(const QString& sql);

    // RoutineContext
    db::Connection& connection() override { return *this; }
    SessionSettings& session() override { return session_; }

    sqlite3* handle() const { return db_.get(); }
    EngineDatabase& database() { return *database_; }
    // The session's prepared statements, kept for the next run of their text.
    const StatementCache& statements() const { return *statements_; }

    // Used by the SQL functions of the engine.
    double nextValue(const QString& sequence);
    double currentValue(const QString& sequence) const;

    // While a statement calls a routine: the queries the routine opens read
    // on the statement's own SQLite connection (a reader's, or this one's),
    // in its read transaction, instead of leasing a reader of their own,
    // which would open a connection and read the catalog anew for a row.
    class RoutineCall {
    public:
        RoutineCall(EngineConnection& connection, sqlite3* caller);
        ~RoutineCall();
        RoutineCall(const RoutineCall&) = delete;
        RoutineCall& operator=(const RoutineCall&) = delete;

    private:
        EngineConnection& connection_;
    };

protected:
    std::unordered_map<std::type_index, std::shared_ptr<void>>& states() override { return states_; }

private:
    class OwnTransaction;

    void prepareStatement();
    void drainCursors();
    std::shared_ptr<Reader> leaseReader();
    void openFunctions(sqlite3* db);
    void lostTransaction();
    void ensureTempTables();
    std::int64_t executeTranslated(const Translation& t, const db::SqlStatement& statement);
    std::int64_t runDml(const Translation& t, const QVector<QVariant>& values);
    void runBlock(const Translation& t, const QVector<QVariant>& values);
    void setRole(const ast::Statement& s);
    void afterCommit();
    db::SqliteStatementPtr prepared(sqlite3* db, const QString& sql);
    void bindAll(sqlite3_stmt* stmt, const Translation& t, const QVector<QVariant>& values);
    [[noreturn]] void fail(sqlite3* db, bool updating = false);

    SqliteHandle db_;
    std::shared_ptr<RoutineRegistry> routines_;
    std::shared_ptr<EngineDatabase> database_;
    SessionSettings session_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    QHash<QString, double> currentValues_;
    int tempGeneration_ = -1;
    int statementsGeneration_ = -1;
    int lockTimeout_ = kDefaultLockTimeout;
    // Cursors on db_ itself, drained before it writes.
    std::vector<std::weak_ptr<EngineCursor::State>> cursors_;
    std::vector<std::shared_ptr<Reader>> readers_;
    // The connections of the statements whose routines are running, innermost last.
    std::vector<sqlite3*> routineCallers_;
    // In a transaction (which holds the file's write lock from its start):
    // the sequences drawn in it, written to the file as it ends, committed
    // or not, before the lock goes.
    QHash<QString, SequenceState> drawn_;
    // Declared last: its idle statements are finalized before the readers
    // and the connection they were prepared on close.
    std::shared_ptr<StatementCache> statements_ = StatementCache::create();
};

}  // namespace platform::oradb
