/*
 * Steps a prepared SQLite statement in batches and turns its results into rows. The column types,
 * which sqliteColumns() can derive, go in at construction, and fetch() uses them to tell dates
 * from plain numbers. The cursor owns its statement until the result ends or the cursor goes; the
 * deleter then decides between finalizing it and giving it back.
 */
#include "sqlitecursor.h"

#include "platform/db/databaseerror.h"

#include <sqlite3.h>

namespace platform::db {

// The weak pointer does not keep the home alive, so a statement may outlive its cache. A deleter
// without a home, as in a pointer built from a bare handle, finalizes.
void SqliteStatementDeleter::operator()(sqlite3_stmt* statement) const
{
    if (const auto owner = home.lock())
        owner->giveBack(statement);
    else
        sqlite3_finalize(statement);
}

// Reads the connection's latest error, so call it before another SQLite call on `db` replaces the
// message. With a null `db` only the general text for the code is available.
void throwSqliteError(sqlite3* db, int resultCode)
{
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    throw DatabaseError(QString::fromUtf8(message), resultCode);
}

SqliteCursor::SqliteCursor(sqlite3* db, SqliteStatementPtr statement, QVector<ColumnInfo> columns,
                           std::function<void()> beforeStep)
    : db_(db), statement_(std::move(statement)), columns_(std::move(columns)), beforeStep_(std::move(beforeStep))
{
}

// A count below maxRows means the result has ended. With 5 rows and maxRows 2 the calls return 2,
// 2, 1, then 0; with 4 rows they return 2, 2, 0, because the end shows only on the step after the
// last row.
int SqliteCursor::fetch(RowWriter& writer, std::vector<Row>& out, int maxRows)
{
    // The statement is already released here, so there is nothing left to step.
    if (done_)
        return 0;
    sqlite3_stmt* stmt = statement_.get();
    const int columnCount = static_cast<int>(columns_.size());
    int fetched = 0;
    while (fetched < maxRows) {
        if (beforeStep_)
            beforeStep_();
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            done_ = true;
            statement_.reset();  // releases the read lock as soon as the result is exhausted
            break;
        }
        if (rc != SQLITE_ROW)
            throwSqliteError(db_, rc);
        writer.beginRow();
        for (int c = 0; c < columnCount; ++c) {
            // One call per cell: the value handle is valid until the next
            // step and its accessors skip the per-column checks.
            sqlite3_value* value = sqlite3_column_value(stmt, c);
            const bool dateColumn = columns_[c].type == FieldType::DateTime;
            // SQLite types each value, not the column, so one column can yield different kinds of
            // cell from row to row.
            switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                writer.addNull();
                break;
            case SQLITE_INTEGER:
                if (dateColumn)
                    writer.addDateTime(static_cast<double>(sqlite3_value_int64(value)));
                else
                    writer.addInteger(sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                if (dateColumn)
                    writer.addDateTime(sqlite3_value_double(value));
                else
                    writer.addFloat(sqlite3_value_double(value));
                break;
            case SQLITE_BLOB: {
                const void* data = sqlite3_value_blob(value);
                writer.addBlob(data, static_cast<std::size_t>(sqlite3_value_bytes(value)));
                break;
            }
            default: {
                // The text is fetched before its size, because the call may convert the value and
                // so change its byte count.
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                writer.addText(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
                break;
            }
            }
        }
        out.push_back(writer.endRow());
        ++fetched;
    }
    return fetched;
}

// The first match wins: "BIGINT" gives Integer, "NUMERIC(10,2)" Float, "VARCHAR(20)" String. An
// expression such as count(*) has no declared type and becomes String, though fetch() still stores
// its numbers as numbers.
QVector<ColumnInfo> sqliteColumns(sqlite3_stmt* statement)
{
    QVector<ColumnInfo> columns;
    const int count = sqlite3_column_count(statement);
    columns.reserve(count);
    for (int c = 0; c < count; ++c) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(statement, c));
        const char* declared = sqlite3_column_decltype(statement, c);
        const QString type = declared ? QString::fromUtf8(declared).toUpper() : QString();
        info.nativeType = type;
        if (type.contains(QLatin1String("INT")))
            info.type = FieldType::Integer;
        else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
                 type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")))
            info.type = FieldType::Float;
        else if (type.startsWith(QLatin1String("DATE")))
            info.type = FieldType::DateTime;
        else if (type.contains(QLatin1String("BLOB")))
            info.type = FieldType::Blob;
        else
            info.type = FieldType::String;
        columns.push_back(info);
    }
    return columns;
}

}  // namespace platform::db
