#pragma once

#include "datasetstate.h"
#include "row.h"

#include <vector>

namespace platform::db {

// A fetched row of a query and, when it has one, the index of its cached change.
struct Record {
    Row row;
    int change = -1;
};

// One cached change: the row as fetched (none for an insert) and as posted
// (none for a delete). A new row deleted again leaves a dead entry, so that
// the indexes the records hold stay valid.
struct CachedUpdate {
    UpdateKind kind;
    bool live = true;
    Row original;
    Row current;
};

// The cached updates of a query and what it takes to undo them: changes in
// the order they were first made, and a journal of rows inserted and removed
// so that cancelling puts every row back where it was.
class UpdateCache {
public:
    bool pending() const;
    const std::vector<CachedUpdate>& entries() const { return entries_; }

    // The row as fetched for a record, or null when it is a new one.
    const Row* originalOf(const Record& record) const;

    void posted(Record& record, Row newRow);                           // edit of an existing or new row
    void inserted(std::vector<Record>& records, int position, Row newRow);  // record at `position` is the empty new row
    void deleted(std::vector<Record>& records, int position);

    // Puts every row back as fetched. Returns where the row of the last
    // change stands when that change was a delete, otherwise -1.
    int cancel(std::vector<Record>& records);
    // Forgets the changes; the rows keep their posted values.
    void clear(std::vector<Record>& records);

private:
    struct Move {
        bool insert;
        int position;
        int change;
    };
    std::vector<CachedUpdate> entries_;
    std::vector<Move> journal_;
};

}  // namespace platform::db
