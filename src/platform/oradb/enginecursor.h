#pragma once

#include "sqlitefile.h"

#include "platform/db/databaseerror.h"
#include "platform/db/driver.h"
#include "platform/db/drivers/sqlitecursor.h"

#include <deque>
#include <memory>
#include <optional>

namespace platform::oradb {

class Catalog;
class EngineDatabase;

// Oracle's words for an error SQLite reports on the catalog's objects.
db::DatabaseError mapError(const Catalog& catalog, const QString& message, bool updating);

// A connection of a session's own to its file that only reads: a query
// outside a transaction runs on one, in a read transaction that lasts as
// long as the cursor, so its rows are those of its opening (the
// write-ahead log keeps that state for it) and no write of anyone's, its own
// session's included, waits for it or shows in it.
struct Reader {
    SqliteHandle handle;
    bool leased = false;
};

// An open result of the engine. Rows come from SQLite step by step; the
// session reads the rest into memory (drain) before its own connection
// writes, so that a cursor on that connection never sees a change made after
// its opening either.
class EngineCursor final : public db::Cursor {
public:
    struct State {
        std::unique_ptr<db::SqliteCursor> rows;  // null once read to the end
        std::shared_ptr<Reader> reader;          // the reader it runs on, if any
        std::shared_ptr<EngineDatabase> database;
        std::deque<db::Row> buffered;
        std::optional<db::DatabaseError> failure;  // met while draining, raised where its row would be
        bool fetching = false;

        int fetch(db::RowWriter& writer, std::vector<db::Row>& out, int maxRows);
        // Reads the first row, so that a reader's transaction starts at the opening.
        void start();
        // Reads the rest into memory.
        void drain();
        // Lets the statement and the reader go.
        void finish();
    };

    EngineCursor(std::shared_ptr<State> state, QVector<db::ColumnInfo> columns)
        : state_(std::move(state)), columns_(std::move(columns))
    {
    }
    ~EngineCursor() override { state_->finish(); }
    EngineCursor(const EngineCursor&) = delete;
    EngineCursor& operator=(const EngineCursor&) = delete;

    const QVector<db::ColumnInfo>& columns() const override { return columns_; }
    int fetch(db::RowWriter& writer, std::vector<db::Row>& out, int maxRows) override
    {
        return state_->fetch(writer, out, maxRows);
    }

private:
    std::shared_ptr<State> state_;
    QVector<db::ColumnInfo> columns_;
};

}  // namespace platform::oradb
