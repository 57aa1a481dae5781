#pragma once

#include "platform/db/databaseerror.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

class QSqlDatabase;
class QSqlError;

namespace platform::db::qtsql {

// What differs between Qt's SQL drivers and the servers behind them, kept
// in one place: the rest of the QTSQL driver sends the SQL as it is.
class Flavour {
public:
    explicit Flavour(const QSqlDatabase& database);

    const QString& driverName() const { return driverName_; }
    // Oracle, through QOCI or through QODBC with Oracle's ODBC driver.
    bool oracle() const { return dbms_ == QSqlDriver::Oracle; }

    // Qt's PostgreSQL driver streams a forward-only result row by row over
    // the connection, which can then run nothing else until the result is
    // read; starting another statement would drop the rest of it.
    bool streamsResults() const { return driverName_ == QLatin1String("QPSQL"); }

    // The statement that makes the server give up waiting for a lock after
    // `milliseconds`, or empty where it has no such session setting (Oracle
    // waits for a row lock until it is released).
    QString lockTimeoutStatement(int milliseconds) const;

    // A parameter value in the form Qt's driver binds without changing its
    // meaning. Dates have no time zone (Oracle's DATE): Qt's PostgreSQL
    // driver would send a date-time converted to UTC as a time stamp with
    // time zone, which the server then moves into its own zone, so it goes
    // as the text of its wall-clock time and the server reads it as the
    // parameter's type.
    QVariant bindable(const QVariant& value) const;

    // The session is gone (killed, timed out, the server or the network
    // down): nothing more can run on it.
    bool lostConnection(const QSqlError& error) const;
    // The server gave up waiting for a lock another session holds.
    bool lockTimeout(const QSqlError& error) const;

    // The error as the layer reports it: the server's own text, said
    // plainly when it means a lost session (or `sessionGone` says so) or a
    // lock held elsewhere.
    DatabaseError toDatabaseError(const QSqlError& error, bool sessionGone = false) const;

private:
    QString driverName_;
    QSqlDriver::DbmsType dbms_;
};

// The statement without its comments, keeping optimizer hints ("/*+ ... */").
// Qt looks for placeholders in a statement it prepares without knowing SQL
// comments, so a "?" or ":name" in one would take a parameter's place;
// nothing but a hint in a comment means anything to the server.
QString withoutComments(const QString& sql);

}  // namespace platform::db::qtsql
