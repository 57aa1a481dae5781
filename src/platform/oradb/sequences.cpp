#include "sequences.h"

#include "ddl.h"
#include "oraerror.h"

#include "sqlitefile.h"

#include <sqlite3.h>

namespace platform::oradb {

namespace {

void bindKey(sqlite3_stmt* s, int index, const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    sqlite3_bind_text(s, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

void raiseNoSuchSequence()
{
    raiseOra(2289, QStringLiteral("sequence does not exist"));
}

double SequenceState::take()
{
    double value = next;
    if (value > maxValue || value < minValue) {
        if (!cycle)
            raiseOra(8004, QStringLiteral("sequence %1.NEXTVAL %2 and cannot be instantiated")
                               .arg(key.section(QLatin1Char('.'), 1),
                                    increment > 0 ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE")));
        value = increment > 0 ? minValue : maxValue;
    }
    next = value + increment;
    return value;
}

std::optional<SequenceState> readSequence(sqlite3* db, const QString& key)
{
    db::SqliteStatementPtr s = prepareSql(db, "SELECT next_value, increment, min_value, max_value, cycle "
                                           "FROM \"ORADB$SEQUENCES\" WHERE key = ?1");
    bindKey(s.get(), 1, key);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        throw sqliteError(QString::fromUtf8(sqlite3_errmsg(db)));
    SequenceState state;
    state.key = key;
    state.next = sqlite3_column_double(s.get(), 0);
    state.increment = sqlite3_column_double(s.get(), 1);
    state.minValue = sqlite3_column_double(s.get(), 2);
    state.maxValue = sqlite3_column_double(s.get(), 3);
    state.cycle = sqlite3_column_int(s.get(), 4) != 0;
    return state;
}

void writeSequence(sqlite3* db, const SequenceState& sequence)
{
    db::SqliteStatementPtr s = prepareSql(db, "UPDATE \"ORADB$SEQUENCES\" SET next_value = ?1 WHERE key = ?2");
    sqlite3_bind_double(s.get(), 1, sequence.next);
    bindKey(s.get(), 2, sequence.key);
    if (sqlite3_step(s.get()) != SQLITE_DONE)
        throw sqliteError(QString::fromUtf8(sqlite3_errmsg(db)));
}

namespace {

// Runs `work` in a transaction of its own on `db`, which holds the write
// lock from its start so that what it reads is the latest.
template <class F>
auto inOwnTransaction(sqlite3* db, int lockTimeout, F&& work)
{
    sqlite3_busy_timeout(db, lockTimeout);
    execSql(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        auto result = work();
        execSql(db, QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

double drawCommitted(sqlite3* db, const QString& key, int lockTimeout)
{
    return inOwnTransaction(db, lockTimeout, [&] {
        std::optional<SequenceState> sequence = readSequence(db, key);
        if (!sequence)
            raiseNoSuchSequence();
        const double value = sequence->take();
        writeSequence(db, *sequence);
        return value;
    });
}

void keepCommitted(sqlite3* db, const SequenceState& drawn, int lockTimeout)
{
    inOwnTransaction(db, lockTimeout, [&] {
        const std::optional<SequenceState> stored = readSequence(db, drawn.key);
        if (stored && (drawn.increment > 0 ? stored->next < drawn.next : stored->next > drawn.next))
            writeSequence(db, drawn);
        return true;
    });
}

}  // namespace platform::oradb
