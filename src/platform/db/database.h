#pragma once

#include "driver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Query;

// A named database that queries reach through its alias, compared without
// regard to case ("Data_Base" finds "DATA_BASE"). It is either attached to a
// connection that someone else owns (no login, no after-connect hook) or logs
// in by itself through its driver with its parameter list, then runs the
// after-connect hook. A query opened while it is not connected makes it log in.
class Database {
public:
    explicit Database(const QString& databaseName = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under `alias`, or null.
    static Database* find(const QString& alias);
    // Throws DatabaseError "Database 'ALIAS' not found".
    static Database& byName(const QString& alias);

    const QString& databaseName() const { return name_; }
    void setDatabaseName(const QString& name);  // throws when another database has it

    const QString& driverName() const { return driver_; }
    void setDriverName(const QString& name) { driver_ = name; }

    // NAME=VALUE lines, replaced as a whole; used at the next login.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& params) { params_ = params; }
    // The value of NAME (without regard to case), or an empty string.
    QString paramValue(const QString& name) const;

    // Runs right after a login of its own, never after attach(). An exception
    // from it undoes the login and reaches whoever caused the login.
    void setAfterConnect(std::function<void(Database&)> handler) { afterConnect_ = std::move(handler); }

    void attach(ConnectionHandle handle);  // closes the current connection first
    void detach();                         // the attached connection stays open for its owner
    bool isAttached() const { return attached_; }

    void open();   // logs in by itself unless connected
    void close();  // closes its own connection, releases an attached one
    // Closes every query open on this database, as before switching its connection.
    void closeDataSets();
    int openDataSetCount() const { return static_cast<int>(dataSets_.size()); }
    bool connected() const { return connection_ != nullptr; }

    // The session, logging in first when not connected.
    Connection& connection();
    std::shared_ptr<Connection> sharedConnection();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    friend class Query;
    void dataSetOpened(Query* query) { dataSets_.push_back(query); }
    void dataSetClosed(Query* query) { std::erase(dataSets_, query); }

    QString name_;
    QString driver_ = QStringLiteral("SQLITE");
    QStringList params_;
    std::function<void(Database&)> afterConnect_;
    std::shared_ptr<Connection> connection_;
    bool attached_ = false;
    std::vector<Query*> dataSets_;
};

}  // namespace platform::db
