#pragma once

#include "fieldtype.h"
#include "row.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::db {

// A statement as the dataset layer hands it to a driver: the text with every
// parameter occurrence written as "?" (a doubled colon already turned into a
// literal colon) and one value per occurrence, in order of occurrence. A
// parameter used twice therefore appears twice, with the same value.
struct SqlStatement {
    QString text;
    QVector<QVariant> values;
};

// An open result set. Rows are read in sets on demand, never all at once
// unless the caller asks for them.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual const QVector<ColumnInfo>& columns() const = 0;
    // Appends up to maxRows further rows through the writer to `out`. Returns
    // the number added; fewer than maxRows means the result is exhausted.
    virtual int fetch(RowWriter& writer, std::vector<Row>& out, int maxRows) = 0;
};

// One session with a database. Throws DatabaseError, keeping the driver's text.
class Connection {
public:
    virtual ~Connection() = default;
    // Runs a statement that returns rows; the cursor starts before the first row.
    virtual std::unique_ptr<Cursor> open(const SqlStatement& statement) = 0;
    // Runs a statement without a result set; returns the number of rows changed.
    virtual std::int64_t execute(const SqlStatement& statement) = 0;

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Named savepoints inside the open transaction: rolling back to one
    // undoes what ran after it and keeps it open; releasing forgets it and
    // keeps the work. Use them through Savepoint.
    virtual void savepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;

    virtual QString driverName() const = 0;
};

// Makes a piece of work on a connection all or nothing: inside the caller's
// transaction it sets a savepoint, otherwise it opens a transaction of its
// own. release() keeps the work (releasing the savepoint or committing its
// own transaction); leaving the scope without it undoes the work and
// nothing else of the caller's transaction.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    void undo() noexcept;

    Connection& connection_;
    QString name_;  // empty: a transaction of its own
    bool open_ = true;
};

// Opens connections for a Database that logs in by itself. `params` is the
// Database's parameter list: NAME=VALUE lines.
using DriverFactory = std::function<std::unique_ptr<Connection>(const QStringList& params)>;

// The value of NAME in a list of NAME=VALUE lines (a Database's parameters),
// names compared without case; an empty text when it is not there.
QString parameterValue(const QStringList& params, const QString& name);

// Drivers are registered by name ("ORACLE", "SQLITE"); names compare without case.
void registerDriver(const QString& name, DriverFactory factory);
void unregisterDriver(const QString& name);
std::unique_ptr<Connection> connectWithDriver(const QString& name, const QStringList& params);

// The opaque, pointer-sized handle a host passes for a connection it owns.
using ConnectionHandle = std::uintptr_t;

// Handles name connections kept in this registry. The owner registers its
// connection and keeps it alive; a Database attached to the handle shares it
// and never closes it.
ConnectionHandle registerConnection(std::shared_ptr<Connection> connection);
void unregisterConnection(ConnectionHandle handle);
std::shared_ptr<Connection> connectionForHandle(ConnectionHandle handle);  // throws when unknown

}  // namespace platform::db
