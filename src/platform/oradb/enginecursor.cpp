/*
 * Turns SQLite's error messages into Oracle errors, and hands out a query's rows from a buffer
 * first and from the running statement after it. A cursor's state begins with start, which steps
 * to the first row; fetch then serves rows in order, and drain moves what is left into memory. The
 * paths that reach the end meet in finish, which gives up the statement and its reader. An error
 * met while draining is kept and raised by a later fetch, once the buffered rows before it are
 * used up.
 */
#include "enginecursor.h"

#include "catalog.h"
#include "enginedatabase.h"
#include "oraerror.h"

#include <QSet>

namespace platform::oradb {

// Matches on the text of the message. The updating flag matters just for NOT NULL, where Oracle
// has one code for an update and another for an insert.
db::DatabaseError mapError(const Catalog& catalog, const QString& message, bool updating)
{
    // A message that already carries an Oracle code keeps its text and that code.
    if (const int code = oraCodeOf(message))
        return db::DatabaseError(message, code);
    auto quoted = [](const QString& key, const QString& column) {
        return QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(key.section(QLatin1Char('.'), 0, 0), key.section(QLatin1Char('.'), 1), column);
    };
    static const QString notNull = QStringLiteral("NOT NULL constraint failed: ");
    // The last dot splits off the column: HR.EMP.NAME gives the key HR.EMP and the column NAME,
    // shown as "HR"."EMP"."NAME".
    if (message.startsWith(notNull)) {
        const QString item = message.mid(notNull.size());
        const int dot = static_cast<int>(item.lastIndexOf(QLatin1Char('.')));
        const QString column = quoted(item.left(dot), item.mid(dot + 1));
        return updating ? oraError(1407, QStringLiteral("cannot update (%1) to NULL").arg(column))
                        : oraError(1400, QStringLiteral("cannot insert NULL into (%1)").arg(column));
    }
    static const QString unique = QStringLiteral("UNIQUE constraint failed: ");
    if (message.startsWith(unique)) {
        QString table;
        QStringList columns;
        // SQLite lists each column with its table, as in HR.EMP.A, HR.EMP.B, so the table comes
        // out the same each time round. A declared constraint gives the name first, then a unique
        // index over the same set of columns in whatever order, and at last the table itself.
        for (const QString& item : message.mid(unique.size()).split(QStringLiteral(", "))) {
            const int dot = static_cast<int>(item.lastIndexOf(QLatin1Char('.')));
            table = item.left(dot);
            columns << item.mid(dot + 1);
        }
        QString name;
        if (const CatalogConstraint* c = catalog.uniqueConstraint(table, columns))
            name = c->qualifiedName();
        for (const auto& index : catalog.indexesOf(table))
            if (name.isEmpty() && index.unique && QSet<QString>(index.columns.begin(), index.columns.end()) ==
                                                      QSet<QString>(columns.begin(), columns.end()))
                name = index.schema + QLatin1Char('.') + index.name;
        if (name.isEmpty())
            name = table;
        return oraError(1, QStringLiteral("unique constraint (%1) violated").arg(name));
    }
    static const QString check = QStringLiteral("CHECK constraint failed: ");
    if (message.startsWith(check))
        return oraError(2290, QStringLiteral("check constraint (%1) violated").arg(message.mid(check.size())));
    if (message.startsWith(QLatin1String("no such table")))
        return oraError(942, QStringLiteral("table or view does not exist"));
    if (message.startsWith(QLatin1String("no such function: ")))
        return oraError(904, QStringLiteral("\"%1\": invalid identifier").arg(message.mid(18).toUpper()));
    if (message.contains(QLatin1String("cannot start a transaction within a transaction")))
        return oraError(1453, QStringLiteral("SET TRANSACTION must be first statement of transaction"));
    return sqliteError(message);
}

// With 10 rows asked for and 3 buffered, 7 are wanted from the statement; if it gives 5, it has
// ended, finish runs and the result is 8.
int EngineCursor::State::fetch(db::RowWriter& writer, std::vector<db::Row>& out, int maxRows)
{
    int n = 0;
    for (; n < maxRows && !buffered.empty(); ++n) {
        out.push_back(std::move(buffered.front()));
        buffered.pop_front();
    }
    if (n < maxRows && rows) {
        const int wanted = maxRows - n;
        int read = 0;
        // Stepping the statement can call back into the session and ask for a drain of this very
        // cursor; the flag makes that drain return at once. It has to be cleared on the error path
        // too, or later drains would do nothing.
        fetching = true;
        try {
            read = rows->fetch(writer, out, wanted);
        } catch (const db::DatabaseError& e) {
            fetching = false;
            throw mapError(database->catalog(), e.message(), false);
        }
        fetching = false;
        if (read < wanted)
            finish();
        n += read;
    }
    if (n < maxRows && failure) {
        // Copied before the reset destroys it, so the error is raised once. A batch filled to
        // maxRows leaves it for the next call.
        const db::DatabaseError error = *failure;
        failure.reset();
        throw error;
    }
    return n;
}

void EngineCursor::State::start()
{
    db::RowWriter writer(static_cast<int>(rows->columns().size()));
    std::vector<db::Row> first;
    // The row goes back into the empty buffer, so the first real fetch still begins with it. An
    // empty result finishes here and frees its reader at once.
    if (fetch(writer, first, 1) == 1)
        buffered.push_back(std::move(first.front()));
}

void EngineCursor::State::drain()
{
    if (!rows || fetching)
        return;
    db::RowWriter writer(static_cast<int>(rows->columns().size()));
    std::vector<db::Row> rest;
    try {
        // A batch shorter than 256 marks the end. Rows read before an error stay in rest and are
        // buffered below.
        while (rows->fetch(writer, rest, 256) == 256) {
        }
    } catch (const db::DatabaseError& e) {
        failure = mapError(database->catalog(), e.message(), false);
    }
    for (db::Row& row : rest)
        buffered.push_back(std::move(row));
    finish();
}

// May be called again after the end, as the cursor's destructor does. The statement must go before
// the reader is marked free, or the next query could lease a connection whose old read transaction
// is still open.
void EngineCursor::State::finish()
{
    rows.reset();  // the statement goes, and with it the read transaction
    if (reader) {
        reader->leased = false;
        reader.reset();
    }
}

}  // namespace platform::oradb
