/*
 * Runs SQL on one SQLite connection. open() compiles a statement and hands it to a SqliteCursor,
 * which does the stepping; execute() steps statements to their end itself and returns the number
 * of changed rows. A text holding a single statement stays compiled in prepared_ under its exact
 * text, while a text of several runs inside a savepoint. Transaction and savepoint commands go
 * through executeText() and bypass that cache.
 */
#include "sqlitedriver.h"

#include "platform/db/databaseerror.h"
#include "platform/db/drivers/sqlitecursor.h"
#include "platform/db/row.h"

#include <QDateTime>

#include <sqlite3.h>

namespace platform::db {

namespace {

// `index` counts from 1, as SQLite's parameters do. A date is bound as a number of days, the form
// SqliteCursor turns back into a date-time in a DATE column.
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    switch (cellKindOf(value)) {
    case CellKind::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case CellKind::Integer:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case CellKind::Float:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case CellKind::DateTime:
        rc = sqlite3_bind_double(stmt, index, variantToDays(value));
        break;
    case CellKind::Blob: {
        // The byte array dies with this block, so SQLITE_TRANSIENT makes SQLite take its own copy
        // before the call returns.
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    case CellKind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

// Prepares the first statement of `utf8` from `*tail`, binding the values it
// takes from `*nextValue` on. Returns null when only blanks or comments remain.
SqliteStatementPtr prepareNext(sqlite3* db, const QByteArray& utf8, const char** tail, const SqlStatement& statement,
                               int* nextValue)
{
    // SQLite compiles one statement per call and reports where it stopped, so `*tail` and
    // `*nextValue` carry the position from call to call. For "INSERT INTO t VALUES (?, ?); DELETE
    // FROM u WHERE a = ?" with 3 values, the first call binds values 0 and 1 and the second binds
    // value 2.
    const char* end = utf8.constData() + utf8.size();
    while (*tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db, *tail, static_cast<int>(end - *tail), &raw, &rest);
        SqliteStatementPtr stmt(raw);
        if (rc != SQLITE_OK)
            throwSqliteError(db, rc);
        *tail = rest;
        // Success without a statement means this stretch held only blanks, a comment or a lone
        // semicolon; go on behind it.
        if (!stmt)
            continue;
        const int count = sqlite3_bind_parameter_count(raw);
        if (*nextValue + count > statement.values.size())
            throw DatabaseError(QStringLiteral("Statement has more parameters than values"));
        for (int i = 1; i <= count; ++i)
            bindValue(db, raw, i, statement.values[(*nextValue)++]);
        return stmt;
    }
    return {};
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& path, bool create)
{
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &db_,
                                   SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX,  // one thread per session
                                   nullptr);
    // SQLite usually returns a handle even when opening fails. It must be closed here, since the
    // destructor does not run for a constructor that throws, and the message must be read before
    // that.
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(path, message), rc);
    }
    // Errors carry SQLite's primary codes: a broken UNIQUE constraint gives 19, not 2067.
    sqlite3_extended_result_codes(db_, 0);
}

SqliteConnection::~SqliteConnection()
{
    // Finalizes the cached statements before closing. A cursor may still hold a statement of its
    // own; sqlite3_close_v2 then keeps the connection until that one is finalized.
    prepared_.clear();
    sqlite3_close_v2(db_);
}

std::unique_ptr<Cursor> SqliteConnection::open(const SqlStatement& statement)
{
    const QByteArray utf8 = statement.text.toUtf8();
    const char* tail = utf8.constData();
    int nextValue = 0;
    SqliteStatementPtr stmt = prepareNext(db_, utf8, &tail, statement, &nextValue);
    if (!stmt)
        throw DatabaseError(QStringLiteral("Empty statement"));
    // Read the columns before the statement is moved into the cursor, which leaves `stmt` null.
    QVector<ColumnInfo> columns = sqliteColumns(stmt.get());
    return std::make_unique<SqliteCursor>(db_, std::move(stmt), std::move(columns));
}

// Expects the text to be in prepared_ already, since at() throws otherwise. The statement stays
// owned by the map, and the number of values must match its parameters exactly.
std::int64_t SqliteConnection::executeCached(const SqlStatement& statement)
{
    sqlite3_stmt* stmt = prepared_.at(statement.text).get();
    // Reset in every case, so no finished statement keeps a lock.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset()
        {
            sqlite3_reset(s);
            // A reset alone keeps the bound values; clearing them frees SQLite's copies of long
            // texts and blobs.
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};
    const int count = sqlite3_bind_parameter_count(stmt);
    if (count != statement.values.size())
        throw DatabaseError(QStringLiteral("Statement has %1 parameters for %2 values").arg(count).arg(statement.values.size()));
    for (int i = 1; i <= count; ++i)
        bindValue(db_, stmt, i, statement.values[i - 1]);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwSqliteError(db_, rc);
    // SQLite's count survives statements that only read: a SELECT after an UPDATE of 3 rows would
    // report 3 without this test.
    return sqlite3_stmt_readonly(stmt) ? 0 : sqlite3_changes64(db_);
}

std::int64_t SqliteConnection::execute(const SqlStatement& statement)
{
    if (prepared_.count(statement.text))
        return executeCached(statement);
    const QByteArray utf8 = statement.text.toUtf8();
    const char* tail = utf8.constData();
    int nextValue = 0;
    std::int64_t changed = 0;
    SqliteStatementPtr stmt = prepareNext(db_, utf8, &tail, statement, &nextValue);
    // Several statements in one text run as a whole: a failing one undoes
    // those before it.
    const bool several = !QByteArray(tail).trimmed().isEmpty();
    // Anything but blanks behind the first statement counts as several, even a comment: "DELETE
    // FROM t; -- all" takes the savepoint path and is not cached. An empty text runs nothing and
    // returns 0.
    if (stmt && !several) {
        constexpr std::size_t kKept = 64;
        // A full cache is emptied as a whole. No cached statement is running at this point,
        // because executeCached() finishes with its statement before it returns.
        if (prepared_.size() >= kKept)
            prepared_.clear();
        // prepareNext() has already bound the values; they are dropped because executeCached()
        // binds them again after checking their number.
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
        prepared_.emplace(statement.text, std::move(stmt));
        return executeCached(statement);
    }
    // A savepoint, unlike BEGIN, also works inside an open transaction; outside one it starts its
    // own.
    if (several)
        executeText("SAVEPOINT korva_execute");
    try {
        while (stmt) {
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throwSqliteError(db_, rc);
            if (!sqlite3_stmt_readonly(stmt.get()))
                changed += sqlite3_changes64(db_);
            // Compiled only after the statement before it has run, so an INSERT can use a table
            // that the same text has just created.
            stmt = prepareNext(db_, utf8, &tail, statement, &nextValue);
        }
    } catch (...) {
        if (several) {
            // Finalize the failed statement first, so that it is not pending while the savepoint
            // is undone. ROLLBACK TO leaves the savepoint in place, hence the RELEASE; the result
            // is ignored so that the original error is the one reported.
            stmt.reset();
            sqlite3_exec(db_, "ROLLBACK TO korva_execute; RELEASE korva_execute", nullptr, nullptr, nullptr);
        }
        throw;
    }
    // Outside a transaction this release commits the changes; inside one they stay part of it.
    if (several)
        executeText("RELEASE korva_execute");
    return changed;
}

void SqliteConnection::executeText(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copy the message before freeing it: SQLite allocated that text.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

void SqliteConnection::startTransaction() { executeText("BEGIN"); }
void SqliteConnection::commit() { executeText("COMMIT"); }
void SqliteConnection::rollback() { executeText("ROLLBACK"); }
// Asks SQLite rather than keeping a flag, so a BEGIN sent through execute() or a rollback by
// SQLite itself is seen too.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::executeSavepointCommand(const char* command, const QString& name)
{
    // Doubling the quotes keeps the name one identifier: a"b is sent as "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    executeText((QLatin1String(command) + QStringLiteral(" \"") + quoted + QLatin1Char('"')).toUtf8().constData());
}

void SqliteConnection::savepoint(const QString& name) { executeSavepointCommand("SAVEPOINT", name); }
void SqliteConnection::rollbackToSavepoint(const QString& name) { executeSavepointCommand("ROLLBACK TO", name); }
void SqliteConnection::releaseSavepoint(const QString& name) { executeSavepointCommand("RELEASE", name); }

std::unique_ptr<Connection> connectSqlite(const QStringList& params)
{
    const QString path = parameterValue(params, QStringLiteral("DATABASE NAME")).trimmed();
    // A mistyped path is an error, never a new empty database.
    const QString create = parameterValue(params, QStringLiteral("CREATE DATABASE")).trimmed();
    // Other values, such as "1", count as no. An empty path opens a database in memory, which is
    // gone once the connection closes.
    const bool asked = create.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                       create.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    return std::make_unique<SqliteConnection>(path.isEmpty() ? QStringLiteral(":memory:") : path, asked);
}

}  // namespace platform::db
