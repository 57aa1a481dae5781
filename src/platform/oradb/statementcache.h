#pragma once

#include "platform/db/drivers/sqlitecursor.h"

#include <QByteArray>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::oradb {

// A session's prepared SQLite statements, kept by their text for the next
// run: preparing a wide select or a routine's statement run for every row
// costs far more than running it. A statement is its user's alone while
// checked out (two cursors on one text, or a routine running the text of the
// statement that called it, each get their own); it comes back reset, with
// its parameters cleared, when its user lets it go. The most recently used
// idle ones are kept, up to a bound; statements that come back after the
// cache is gone or cleared are finalized.
class StatementCache final : public db::SqliteStatementHome, public std::enable_shared_from_this<StatementCache> {
public:
    static constexpr std::size_t kDefaultCapacity = 48;

    static std::shared_ptr<StatementCache> create(std::size_t capacity = kDefaultCapacity);
    ~StatementCache() override;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for `sql` on `db`, for the caller alone: an idle one or a
    // new one. Null when SQLite cannot prepare it (its error is left on `db`).
    db::SqliteStatementPtr checkOut(sqlite3* db, const QByteArray& sql);
    // Forgets what was prepared (the catalog changed): idle statements are
    // finalized now, those in use when they come back.
    void clear();

    std::size_t idleCount() const { return idle_.size(); }

    void giveBack(sqlite3_stmt* statement) override;

private:
    explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}

    struct Idle {
        sqlite3* db;
        QByteArray sql;
        sqlite3_stmt* statement;
    };
    struct InUse {
        QByteArray sql;
        int generation;
    };

    std::size_t capacity_;
    std::list<Idle> idle_;  // most recently used first
    std::unordered_map<sqlite3_stmt*, InUse> inUse_;
    int generation_ = 0;
};

}  // namespace platform::oradb
