#include "updatecache.h"

namespace platform::db {

bool UpdateCache::pending() const
{
    for (const CachedUpdate& e : entries_)
        if (e.live)
            return true;
    return false;
}

const Row* UpdateCache::originalOf(const Record& record) const
{
    if (record.change < 0)
        return &record.row;
    const CachedUpdate& e = entries_[static_cast<std::size_t>(record.change)];
    return e.original.isValid() ? &e.original : nullptr;
}

void UpdateCache::posted(Record& record, Row newRow)
{
    if (record.change < 0) {
        CachedUpdate e{UpdateKind::Modify, true, std::move(record.row), newRow.clone()};
        entries_.push_back(std::move(e));
        record.change = static_cast<int>(entries_.size() - 1);
    } else {
        entries_[static_cast<std::size_t>(record.change)].current = newRow.clone();
    }
    record.row = std::move(newRow);
}

void UpdateCache::inserted(std::vector<Record>& records, int position, Row newRow)
{
    Record& record = records[static_cast<std::size_t>(position)];
    entries_.push_back(CachedUpdate{UpdateKind::Insert, true, Row(), newRow.clone()});
    record.change = static_cast<int>(entries_.size() - 1);
    record.row = std::move(newRow);
    journal_.push_back(Move{true, position, record.change});
}

void UpdateCache::deleted(std::vector<Record>& records, int position)
{
    Record& record = records[static_cast<std::size_t>(position)];
    if (record.change < 0) {
        entries_.push_back(CachedUpdate{UpdateKind::Delete, true, std::move(record.row), Row()});
        record.change = static_cast<int>(entries_.size() - 1);
    } else {
        CachedUpdate& e = entries_[static_cast<std::size_t>(record.change)];
        if (e.kind == UpdateKind::Insert)
            e.live = false;  // a row that never reached the database has nothing to delete
        else
            e.kind = UpdateKind::Delete;
        e.current = Row();
    }
    journal_.push_back(Move{false, position, record.change});
    records.erase(records.begin() + position);
}

int UpdateCache::cancel(std::vector<Record>& records)
{
    int restored = -1;  // follows the last deleted row while earlier moves shift it
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
        if (it->insert) {
            records.erase(records.begin() + it->position);
            if (it->position < restored)
                --restored;
            else if (it->position == restored)
                restored = -1;  // it was a new row, gone with its insert
        } else {
            const CachedUpdate& e = entries_[static_cast<std::size_t>(it->change)];
            records.insert(records.begin() + it->position, Record{e.original.clone(), it->change});
            if (it == journal_.rbegin())
                restored = it->position;
            else if (it->position <= restored)
                ++restored;
        }
    }
    for (Record& record : records) {
        if (record.change >= 0) {
            record.row = entries_[static_cast<std::size_t>(record.change)].original.clone();
            record.change = -1;
        }
    }
    entries_.clear();
    journal_.clear();
    return restored;
}

void UpdateCache::clear(std::vector<Record>& records)
{
    for (Record& record : records)
        record.change = -1;
    entries_.clear();
    journal_.clear();
}

}  // namespace platform::db
