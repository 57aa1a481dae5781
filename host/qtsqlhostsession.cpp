// The host's session through Qt SQL: the ERP's own QSqlDatabase connection,
// handed to the plug-in by its registered name.
#include "hostsession.h"

#include "platform/db/drivers/qtsqlhandle.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>

#include <stdexcept>

namespace {

const QString kConnectionName = QStringLiteral("ERP_Demo_Host_QtSql");
// Must equal the alias in hostsession.cpp, where execute and scalar look the database up.
const QString kAlias = QStringLiteral("ERP_Demo_Host");

// Gives the text shown in place of a file path, such as "DRIVER: base @ srv:1521". An empty host
// or a port of 0 is left out.
QString describe(const QtSqlServer& server)
{
    QString text = server.driver + QStringLiteral(": ") + server.server;
    if (!server.host.isEmpty())
        text += QStringLiteral(" @ ") + QDir::toNativeSeparators(server.host);
    if (server.port > 0)
        text += QLatin1Char(':') + QString::number(server.port);
    return text;
}

}  // namespace

// No user or company table is read here: the login doubles as the user's name and companyName_
// stays empty. Setting qtConnection_ is what sends the destructor and setProgram down the Qt SQL
// branch.
HostSession::HostSession(const QtSqlServer& server, const QString& user, int company)
    : databaseFile_(describe(server))
    , user_(user)
    , userName_(user)
    , company_(company)
    , qtConnection_(kConnectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(server.driver, qtConnection_);
    db.setDatabaseName(server.server);
    db.setHostName(server.host);
    if (server.port > 0)
        db.setPort(server.port);
    db.setUserName(user_);
    // Comes from the environment and is left out of connectionParameters_, so it does not reach
    // the session rows.
    db.setPassword(qEnvironmentVariable("KORVA_DB_PASSWORD"));
    try {
        // addDatabase does not throw for an unknown driver but returns an invalid connection, so
        // this has to be tested.
        if (!db.isValid())
            throw std::runtime_error(qPrintable(QStringLiteral("Qt SQL driver %1 is not available").arg(server.driver)));
        if (!db.open())
            throw std::runtime_error(qPrintable(db.lastError().text()));
        handle_ = korva_qtsql_register(qtConnection_.toUtf8().constData());
        if (!handle_)
            throw std::runtime_error(korva_qtsql_errmsg());
        database_ = std::make_unique<platform::db::Database>(kAlias);
        database_->attach(reinterpret_cast<platform::db::ConnectionHandle>(handle_));
    } catch (...) {
        // Lets go of the local copy first, as removeDatabase expects no QSqlDatabase object to be
        // using the connection. The cleanup is done here because the destructor does not run when
        // a constructor throws.
        db = QSqlDatabase();
        closeQtSqlConnection();
        throw;
    }
    // What a self-login of the plug-in would need to reach the same server.
    connectionParameters_ = {{QStringLiteral("QT DRIVER"), server.driver},
                             {QStringLiteral("SERVER NAME"), server.server},
                             {QStringLiteral("HOST NAME"), server.host},
                             {QStringLiteral("PORT"), server.port > 0 ? QString::number(server.port) : QString()},
                             {QStringLiteral("USER NAME"), user_}};
}

void HostSession::closeQtSqlConnection() noexcept
{
    // The handle goes before the connection, as qtsqlhandle.h asks.
    database_.reset();
    korva_qtsql_unregister(handle_);
    handle_ = nullptr;
    // With false the connection is not opened just to be closed. The temporary object is gone when
    // this statement ends, before removeDatabase runs.
    QSqlDatabase::database(qtConnection_, false).close();
    QSqlDatabase::removeDatabase(qtConnection_);
}
