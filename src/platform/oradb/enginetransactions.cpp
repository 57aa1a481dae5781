// A session's transactions and the sequence values it draws.
#include "engineconnection.h"

#include "catalog.h"
#include "ddl.h"
#include "oraerror.h"

#include <sqlite3.h>

namespace platform::oradb {

namespace {

constexpr const char* kRollbackToStart = "ROLLBACK TO \"oradb$transaction\"";

}  // namespace

void EngineConnection::startTransaction()
{
    if (inTransaction())
        raiseOra(1453, QStringLiteral("SET TRANSACTION must be first statement of transaction"));
    drainCursors();
    lostTransaction();
    // Immediate: the transaction holds the file's write lock from its start.
    // Its first write never meets a file changed since it began to read, and
    // it draws sequence values without waiting for anyone. The savepoint
    // lets a rollback keep those values (see rollback).
    execSql(db_.get(), QStringLiteral("BEGIN IMMEDIATE"));
    execSql(db_.get(), QStringLiteral("SAVEPOINT \"oradb$transaction\""));
}

void EngineConnection::commit()
{
    if (!inTransaction()) {
        lostTransaction();
        return;
    }
    drainCursors();
    try {
        for (const SequenceState& sequence : std::as_const(drawn_))
            writeSequence(db_.get(), sequence);
        execSql(db_.get(), QStringLiteral("COMMIT"));
    } catch (...) {
        // A full disk may have undone the transaction already.
        if (!inTransaction())
            lostTransaction();
        throw;
    }
    drawn_.clear();
    afterCommit();
}

void EngineConnection::rollback()
{
    if (!inTransaction()) {
        lostTransaction();
        return;
    }
    drainCursors();
    sqlite3* db = db_.get();
    if (!drawn_.isEmpty()) {
        // Everything but the sequence values goes; the write lock stays
        // until they are in the file, so that nobody draws them again.
        try {
            execSql(db, QString::fromLatin1(kRollbackToStart));
            for (const SequenceState& sequence : std::as_const(drawn_))
                writeSequence(db, sequence);
            execSql(db, QStringLiteral("COMMIT"));
            drawn_.clear();
        } catch (const db::DatabaseError&) {
        }
    }
    const bool undone = !inTransaction() || sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
    lostTransaction();
    afterCommit();
    if (!undone)
        throw sqliteError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void EngineConnection::lostTransaction()
{
    // The values drawn in a transaction SQLite undid on its own (a full
    // disk): written apart, if the file takes them now.
    for (const SequenceState& sequence : std::as_const(drawn_)) {
        try {
            database_->keepDrawn(sequence, lockTimeout_);
        } catch (const db::DatabaseError&) {
        }
    }
    drawn_.clear();
}

bool EngineConnection::inTransaction() const
{
    return !sqlite3_get_autocommit(db_.get());
}

// Sequence values drawn in the transaction are kept apart until it ends, so
// going back to a savepoint leaves them used, as in Oracle.
void EngineConnection::savepoint(const QString& name)
{
    execSql(db_.get(), QStringLiteral("SAVEPOINT ") + quoteName(name));
}

void EngineConnection::rollbackToSavepoint(const QString& name)
{
    drainCursors();
    execSql(db_.get(), QStringLiteral("ROLLBACK TO ") + quoteName(name));
}

void EngineConnection::releaseSavepoint(const QString& name)
{
    execSql(db_.get(), QStringLiteral("RELEASE ") + quoteName(name));
}

void EngineConnection::setLockTimeout(int milliseconds)
{
    lockTimeout_ = milliseconds;
    sqlite3_busy_timeout(db_.get(), milliseconds);
    for (const auto& reader : readers_)
        sqlite3_busy_timeout(reader->handle.get(), milliseconds);
}

double EngineConnection::nextValue(const QString& sequence)
{
    sqlite3* db = db_.get();
    double value = 0;
    if (database_->inMemory()) {
        value = database_->drawInMemory(db, sequence);
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        raiseOra(16000, QStringLiteral("database open for read-only access"));
    } else if (inTransaction() && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE) {
        // Nobody else draws while this transaction holds the write lock;
        // the values it draws are written as it ends.
        auto it = drawn_.find(sequence);
        if (it == drawn_.end()) {
            std::optional<SequenceState> stored = readSequence(db, sequence);
            if (!stored)
                raiseNoSuchSequence();
            it = drawn_.insert(sequence, *stored);
        }
        value = it->take();
    } else {
        if (!inTransaction())
            lostTransaction();
        value = database_->drawCommitted(sequence, lockTimeout_);
    }
    currentValues_.insert(sequence, value);
    return value;
}

double EngineConnection::currentValue(const QString& sequence) const
{
    const auto it = currentValues_.constFind(sequence);
    if (it == currentValues_.constEnd())
        raiseOra(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(sequence.section(QLatin1Char('.'), 1)));
    return *it;
}

}  // namespace platform::oradb
