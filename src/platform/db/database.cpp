#include "database.h"

#include "databaseerror.h"
#include "query.h"

#include <vector>

namespace platform::db {

namespace {

// Databases live on the user-interface thread, so the list needs no lock.
std::vector<Database*>& allDatabases()
{
    static std::vector<Database*> list;
    return list;
}

}  // namespace

Database::Database(const QString& databaseName)
{
    // Checked before registering: a constructor that throws runs no destructor.
    if (!databaseName.isEmpty())
        setDatabaseName(databaseName);
    allDatabases().push_back(this);
}

Database::~Database()
{
    auto& list = allDatabases();
    std::erase(list, this);
}

Database* Database::find(const QString& alias)
{
    if (alias.isEmpty())
        return nullptr;
    for (Database* db : allDatabases())
        if (db->name_.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

Database& Database::byName(const QString& alias)
{
    if (Database* db = find(alias))
        return *db;
    throw DatabaseError(QStringLiteral("Database '%1' not found").arg(alias));
}

void Database::setDatabaseName(const QString& name)
{
    Database* other = find(name);
    if (other && other != this)
        throw DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    name_ = name;
}

QString Database::paramValue(const QString& name) const
{
    return parameterValue(params_, name);
}

void Database::attach(ConnectionHandle handle)
{
    std::shared_ptr<Connection> shared = connectionForHandle(handle);
    close();
    connection_ = std::move(shared);
    attached_ = true;
}

void Database::detach()
{
    if (attached_)
        close();
}

void Database::open()
{
    if (connection_)
        return;
    connection_ = connectWithDriver(driver_, params_);
    attached_ = false;
    if (afterConnect_) {
        try {
            afterConnect_(*this);
        } catch (...) {
            // A session without its role and company settings must not be used.
            connection_.reset();
            throw;
        }
    }
}

void Database::close()
{
    // Queries still open keep their own reference, so their cursors stay valid.
    connection_.reset();
    attached_ = false;
}

void Database::closeDataSets()
{
    // Closing a query takes it off the list.
    const std::vector<Query*> open = dataSets_;
    for (Query* query : open)
        query->close();
}

Connection& Database::connection()
{
    open();
    return *connection_;
}

std::shared_ptr<Connection> Database::sharedConnection()
{
    open();
    return connection_;
}

void Database::startTransaction() { connection().startTransaction(); }
void Database::commit() { connection().commit(); }
void Database::rollback() { connection().rollback(); }

bool Database::inTransaction() const
{
    return connection_ && connection_->inTransaction();
}

}  // namespace platform::db
