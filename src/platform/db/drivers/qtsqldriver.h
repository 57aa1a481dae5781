#pragma once

#include "platform/db/driver.h"

#include <QString>
#include <QStringList>

namespace platform::db {

// A session on a database server through one of Qt's SQL drivers; the SQL
// goes to the server as it is. Production runs on Qt's Oracle driver
// ("QOCI"); any Qt driver works the same way.
class QtSqlConnection final : public Connection {
public:
    struct Settings {
        QString qtDriver = QStringLiteral("QOCI");
        QString databaseName;  // the server alias (TNS name) or, for other drivers, the database
        QString hostName;
        int port = -1;
        QString userName;
        QString password;
    };

    explicit QtSqlConnection(const Settings& settings);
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

private:
    void executeText(const QString& sql);

    QString connectionName_;
    bool inTransaction_ = false;
};

// The factory registered as "QTSQL". Parameters: QT DRIVER (default QOCI),
// SERVER NAME, HOST NAME, PORT, USER NAME, PASSWORD.
std::unique_ptr<Connection> connectQtSql(const QStringList& params);

}  // namespace platform::db
