#pragma once

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/enginedriver.h"

#include "enginelogin.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <ostream>


namespace platform::oradb::test {

// A Database "Data_Base" that logs in through the engine driver to a fresh
// in-memory engine database, the way a self-login of the library does; each
// test runs its own small Oracle script on it first.
class EngineQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        login.reset();  // a test may start over within itself
        routines = std::make_shared<RoutineRegistry>();
        login = std::make_unique<test_support::EngineLogin>(QStringLiteral("ORAENGINE_QUERY_TEST"),
                                                            QStringLiteral("korva_ven"), routines);
        database = &login->database();
    }

    void TearDown() override { login.reset(); }

    EngineConnection& engine() { return login->engine(); }
    void script(const QString& text) { login->script(text); }

    // A query on "data_base" (any case finds it) with `sql` as its text.
    std::unique_ptr<db::Query> query(const QString& sql)
    {
        auto q = std::make_unique<db::Query>(QStringLiteral("data_base"));
        q->setSqlText(sql);
        return q;
    }

    std::unique_ptr<db::Query> opened(const QString& sql)
    {
        auto q = query(sql);
        q->open();
        return q;
    }

    // The first column of the first row, read through the dataset layer.
    QVariant scalar(const QString& sql)
    {
        auto q = opened(sql);
        return q->isEmpty() ? QVariant() : q->field(0).value();
    }

    // The error a statement raises when opened (or executed), empty when none.
    db::DatabaseError errorOf(db::Query& q, bool execute = false)
    {
        try {
            if (execute)
                q.execute();
            else
                q.open();
        } catch (const db::DatabaseError& e) {
            return e;
        }
        return db::DatabaseError(QString(), 0);
    }

    std::shared_ptr<RoutineRegistry> routines;
    std::unique_ptr<test_support::EngineLogin> login;
    db::Database* database = nullptr;
};

}  // namespace platform::oradb::test
