// The all-or-nothing guard declared in driver.h.
#include "driver.h"

#include <atomic>

namespace platform::db {

namespace {

// Names are never reused, so a savepoint of one guard cannot be taken for
// another's, however they nest.
QString nextSavepointName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("korva_save_%1").arg(counter.fetch_add(1, std::memory_order_relaxed) + 1);
}

}  // namespace

Savepoint::Savepoint(Connection& connection) : connection_(connection)
{
    if (connection_.inTransaction()) {
        name_ = nextSavepointName();
        connection_.savepoint(name_);
    } else {
        connection_.startTransaction();
    }
}

Savepoint::~Savepoint()
{
    if (open_)
        undo();
}

void Savepoint::release()
{
    if (!open_)
        return;
    open_ = false;
    // The work itself may have ended the transaction (a block that
    // commits): then there is nothing left to keep.
    if (!connection_.inTransaction())
        return;
    try {
        if (name_.isEmpty())
            connection_.commit();
        else
            connection_.releaseSavepoint(name_);
    } catch (...) {
        undo();
        throw;
    }
}

void Savepoint::undo() noexcept
{
    open_ = false;
    if (!connection_.inTransaction())
        return;
    // The error that brought us here is the one to report; a failure to
    // undo (a lost session) must not replace it.
    try {
        if (name_.isEmpty()) {
            connection_.rollback();
        } else {
            connection_.rollbackToSavepoint(name_);
            connection_.releaseSavepoint(name_);
        }
    } catch (...) {
    }
}

}  // namespace platform::db
