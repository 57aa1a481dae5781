#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace framework {

// Runs a save or a delete of a query's cached updates inside a transaction
// of its database (the one already open, or a new one) and commits whatever
// transaction is open then; after success the applied updates leave the
// cache. On any failure it rolls back and runs `undo`; a second failure
// while undoing must not hide the first, which is the one the user is told
// about.
template <class Work, class Undo>
void inTransaction(platform::db::Query& query, Work&& work, Undo&& undo)
{
    platform::db::Database& database = query.database();
    if (!database.inTransaction())
        database.startTransaction();
    try {
        work();
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        try {
            if (database.inTransaction())
                database.rollback();
        } catch (...) {
        }
        try {
            undo();
        } catch (...) {
        }
        throw;
    }
    query.commitUpdates();
}

} // namespace framework
