#include "statementcache.h"

#include <sqlite3.h>

namespace platform::oradb {

std::shared_ptr<StatementCache> StatementCache::create(std::size_t capacity)
{
    return std::shared_ptr<StatementCache>(new StatementCache(capacity));
}

StatementCache::~StatementCache()
{
    for (const Idle& idle : idle_)
        sqlite3_finalize(idle.statement);
}

db::SqliteStatementPtr StatementCache::checkOut(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if (it->db == db && it->sql == sql) {
            statement = it->statement;
            inUse_.emplace(statement, InUse{std::move(it->sql), generation_});
            idle_.erase(it);
            break;
        }
    if (!statement) {
        if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return {};
        }
        if (!statement)  // no statement in the text
            return {};
        inUse_.emplace(statement, InUse{sql, generation_});
    }
    return db::SqliteStatementPtr(statement, db::SqliteStatementDeleter{weak_from_this()});
}

void StatementCache::clear()
{
    for (const Idle& idle : idle_)
        sqlite3_finalize(idle.statement);
    idle_.clear();
    ++generation_;
}

void StatementCache::giveBack(sqlite3_stmt* statement)
{
    const auto it = inUse_.find(statement);
    if (it == inUse_.end() || it->second.generation != generation_ || capacity_ == 0) {
        if (it != inUse_.end())
            inUse_.erase(it);
        sqlite3_finalize(statement);
        return;
    }
    // Reset also after a failed step: the next user starts afresh, and a
    // reader's read transaction ends here.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    idle_.push_front(Idle{sqlite3_db_handle(statement), std::move(it->second.sql), statement});
    inUse_.erase(it);
    if (idle_.size() > capacity_) {
        sqlite3_finalize(idle_.back().statement);
        idle_.pop_back();
    }
}

}  // namespace platform::oradb
