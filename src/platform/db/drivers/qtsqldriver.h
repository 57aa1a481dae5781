#pragma once

#include "platform/db/driver.h"
#include "qtsqlflavour.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace platform::db {

namespace qtsql {
class QtSqlCursor;
}

// A session on a database server through one of Qt's SQL drivers; the SQL
// goes to the server as it is. Production runs on Oracle, through Qt's QOCI
// driver or through QODBC with Oracle's ODBC driver; any Qt driver works the
// same way. A session is used on the thread that opened it, as Qt requires.
class QtSqlConnection final : public Connection {
public:
    struct Settings {
        QString qtDriver = QStringLiteral("QOCI");
        QString databaseName;  // the server alias (TNS name), an ODBC data source or connection string, a database
        QString hostName;
        int port = -1;
        QString userName;
        QString password;
        QString connectOptions;  // the Qt driver's own options (QSqlDatabase::setConnectOptions)
        // How long a statement waits for a lock another session holds before
        // it fails; 0 waits as long as the server does. Servers without such
        // a session setting (Oracle) wait until the lock is released.
        int lockTimeoutMilliseconds = 30000;
    };

    // Logs in with a connection of its own.
    explicit QtSqlConnection(const Settings& settings);
    // Works in the host's open Qt SQL connection of that name, on its
    // session: never opens, closes or reconfigures it.
    static std::shared_ptr<QtSqlConnection> borrow(const QString& connectionName);
    ~QtSqlConnection() override;
    QtSqlConnection(const QtSqlConnection&) = delete;
    QtSqlConnection& operator=(const QtSqlConnection&) = delete;

    std::unique_ptr<Cursor> open(const SqlStatement& statement) override;
    std::int64_t execute(const SqlStatement& statement) override;

    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    QString driverName() const override;
    const QString& connectionName() const { return connectionName_; }

private:
    struct Borrowed {};
    QtSqlConnection(Borrowed, const QString& connectionName);

    // The open session; throws when it was lost or the host closed it.
    QSqlDatabase session();
    // Makes the connection free for a statement: a result that the driver
    // is still streaming over it is read into memory first.
    QSqlDatabase freeSession();
    [[noreturn]] void fail(const QSqlError& error, const QSqlDatabase& database);
    void run(QSqlQuery& query, const SqlStatement& statement);
    void executeText(const QString& sql);

    QString connectionName_;
    bool owned_;
    qtsql::Flavour flavour_;
    bool inTransaction_ = false;
    qtsql::QtSqlCursor* streaming_ = nullptr;
    QString lost_;  // why the session is gone, once it is
};

// The factory registered as "QTSQL". Parameters: QT DRIVER (default QOCI),
// SERVER NAME, HOST NAME, PORT, USER NAME, PASSWORD, QT OPTIONS and LOCK
// TIMEOUT (seconds, 30 when absent, 0 for none).
std::unique_ptr<Connection> connectQtSql(const QStringList& params);
// The same through the Qt driver `qtDriver` (QOCI when empty), whatever QT
// DRIVER says: registered as "QOCI" and "QODBC", so that the installation's
// driver setting alone can choose between Oracle's two ways in.
std::unique_ptr<Connection> connectQtSqlWith(const QString& qtDriver, const QStringList& params);

// The handle of a host that connects through Qt SQL: its open QSqlDatabase
// connection of that name, registered so that the plug-in in the same
// process works in the same session. The host keeps the connection open
// while the handle is registered and unregisters it (unregisterConnection)
// before closing it. Throws when no open connection has that name.
ConnectionHandle registerQtSqlConnection(const QString& connectionName);

}  // namespace platform::db
