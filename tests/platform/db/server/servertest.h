#pragma once

// The dataset layer through QTSQL on a real PostgreSQL server, once through
// Qt's QPSQL driver and once through QODBC with the distribution's ODBC
// driver. Each test has a database of its own, dropped afterwards.
#include "pgserver.h"
#include "qtprinters.h"

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <memory>

namespace pgtest {

class ServerTest : public ::testing::TestWithParam<QString> {
protected:
    static constexpr auto kAlias = "Server_Test";

    void SetUp() override
    {
        PgServer& server = PgServer::shared();
        databaseName_ = server.createDatabase();
        database_ = std::make_unique<platform::db::Database>(QString::fromLatin1(kAlias));
        database_->setDriverName(QStringLiteral("QTSQL"));
        database_->setParams(params());
    }

    void TearDown() override
    {
        second_.reset();
        database_.reset();
        PgServer::shared().dropDatabase(databaseName_);
    }

    // Logs in to this test's database; waits at most a second for a lock.
    QStringList params() const
    {
        return PgServer::shared().qtsqlParams(GetParam(), databaseName_) << QStringLiteral("LOCK TIMEOUT=1");
    }

    platform::db::Database& database() { return *database_; }

    // A second session on the same database, as another user's would be.
    platform::db::Database& secondSession()
    {
        if (!second_) {
            second_ = std::make_unique<platform::db::Database>(QStringLiteral("Server_Test_2"));
            second_->setDriverName(QStringLiteral("QTSQL"));
            second_->setParams(params());
        }
        return *second_;
    }

    // Runs statements through the layer under test.
    std::int64_t run(const QString& sql, const QString& alias = QString::fromLatin1(kAlias))
    {
        platform::db::Query query(alias);
        query.setSqlText(sql);
        return query.execute();
    }

    // Reads past the layer under test, as the superuser through plain Qt.
    QVariant serverScalar(const QString& sql) { return PgServer::shared().scalar(sql, databaseName_); }

    const QString& databaseName() const { return databaseName_; }

private:
    QString databaseName_;
    std::unique_ptr<platform::db::Database> database_;
    std::unique_ptr<platform::db::Database> second_;
};

// Both Qt drivers, named after them in the test names.
#define PGTEST_BOTH_DRIVERS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Drivers, Suite, ::testing::Values(QStringLiteral("QPSQL"), QStringLiteral("QODBC")), \
                             [](const ::testing::TestParamInfo<QString>& driverCase) { return driverCase.param.toStdString(); })

}  // namespace pgtest
