#pragma once

// A host that connects through Qt SQL (QPSQL) to a database of its own on
// the tests' PostgreSQL server. The server has no ERP schema: only the
// session table and Oracle's one-row DUAL, whose SYSDATE is the server's clock.
#include "pgserver.h"
#include "qtprinters.h"

#include "platform/db/drivers/qtsqlhandle.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qtsqlhost_test {

inline const char* const kHostConnection = "ERP_Host_Test";

class QtSqlHostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        pgtest::PgServer& server = pgtest::PgServer::shared();
        databaseName = server.createDatabase();
        server.execute(QStringLiteral("create schema korva;"
                                      "create table korva.korva_session (name varchar(100) not null,"
                                      " c_value varchar(4000), n_value numeric);"
                                      "create view dual as select 'X'::varchar(1) as dummy, localtimestamp(0) as sysdate"),
                       databaseName);
    }

    void TearDown() override
    {
        closeHost();
        pgtest::PgServer::shared().dropDatabase(databaseName);
    }

    // The host's own connection, and its handle for DBSync.
    void openHost()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kHostConnection));
        db.setHostName(pgtest::PgServer::shared().socketDirectory());
        db.setPort(pgtest::PgServer::shared().port());
        db.setDatabaseName(databaseName);
        db.setUserName(pgtest::PgServer::user());
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        handle = korva_qtsql_register(kHostConnection);
        ASSERT_NE(handle, nullptr) << korva_qtsql_errmsg();
    }

    void closeHost()
    {
        korva_qtsql_unregister(std::exchange(handle, nullptr));
        QSqlDatabase::database(QString::fromLatin1(kHostConnection), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kHostConnection));
    }

    // Runs in the host's session.
    void hostExec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(QSqlDatabase::database(QString::fromLatin1(kHostConnection), false));
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant& value : values)
            query.addBindValue(value);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    QVariant hostScalar(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(QString::fromLatin1(kHostConnection), false));
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

    // The "*BDE*" rows a host writes before DBSync, numbered in order.
    void writeSession(const std::vector<std::pair<QString, QString>>& parameters)
    {
        int position = 0;
        for (const auto& [name, value] : parameters)
            hostExec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (?, ?, ?)"),
                     {QStringLiteral("*BDE*") + name, value, ++position});
    }

    QString databaseName;
    void* handle = nullptr;
};

}  // namespace qtsqlhost_test
