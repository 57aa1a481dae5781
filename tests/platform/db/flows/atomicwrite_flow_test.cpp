// Every write of the dataset layer is all or nothing, on each driver: the
// plain SQLite one, the embedded engine and Qt's SQL drivers (here on Qt's
// SQLite plug-in). A save that fails leaves nothing of itself in the
// database, whether it ran in a transaction of its own or inside the
// caller's, and whatever the caller did before it stays as it was.
#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/oradb/enginedriver.h"

#include "qtprinters.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace platform::db::flows {
namespace {

enum class Driver { Sqlite, Engine, QtSql };

std::string driverLabel(const ::testing::TestParamInfo<Driver>& info)
{
    switch (info.param) {
    case Driver::Sqlite:
        return "Sqlite";
    case Driver::Engine:
        return "Engine";
    case Driver::QtSql:
        return "QtSql";
    }
    return "Unknown";
}

const QString kEngineDriver = QStringLiteral("ORAENGINE_ATOMIC_TEST");

class AtomicWriteTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            // Qt's SQL plug-ins are found through the application object.
            static int argc = 1;
            static char name[] = "atomicwrite_flow_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        switch (GetParam()) {
        case Driver::Sqlite:
            database.setDriverName(QStringLiteral("SQLITE"));
            database.setParams({QStringLiteral("DATABASE NAME=:memory:")});
            break;
        case Driver::Engine:
            oradb::registerEngineDriver({}, kEngineDriver);
            database.setDriverName(kEngineDriver);
            database.setParams({QStringLiteral("DATABASE NAME=:memory:"), QStringLiteral("USER NAME=KORVA")});
            break;
        case Driver::QtSql:
            database.setDriverName(QStringLiteral("QTSQL"));
            database.setParams({QStringLiteral("QT DRIVER=QSQLITE"), QStringLiteral("SERVER NAME=:memory:")});
            break;
        }
        execute(QStringLiteral("create table p (codigo integer primary key, nome varchar(20))"));
        for (const char* row : {"1, 'um'", "2, 'dois'", "3, 'tres'"})
            execute(QStringLiteral("insert into p values (%1)").arg(QLatin1String(row)));
        update.setModifySql({QStringLiteral("update p set nome = :nome where codigo = :OLD_CODIGO")});
        update.setInsertSql({QStringLiteral("insert into p (codigo, nome) values (:codigo, :nome)")});
        update.setDeleteSql({QStringLiteral("delete from p where codigo = :OLD_CODIGO")});
        q.setSqlText(QStringLiteral("select codigo, nome from p order by codigo"));
        q.setUpdateObject(&update);
    }

    void TearDown() override
    {
        q.close();
        database.close();
        if (GetParam() == Driver::Engine)
            unregisterDriver(kEngineDriver);
    }

    std::int64_t execute(const QString& sql)
    {
        Query statement(QStringLiteral("Atomic_Db"));
        statement.setSqlText(sql);
        return statement.execute();
    }

    // The table as stored, "codigo=nome" in key order, read past the query under test.
    QString stored()
    {
        Query all(QStringLiteral("Atomic_Db"));
        all.setSqlText(QStringLiteral("select codigo, nome from p order by codigo"));
        all.open();
        QStringList rows;
        for (; !all.eof(); all.next())
            rows << all.field(0).asString() + QLatin1Char('=') + all.field(1).asString();
        return rows.join(QLatin1Char(' '));
    }

    Field& nome() { return q.fieldByName(QStringLiteral("nome")); }

    Database database{QStringLiteral("Atomic_Db")};
    UpdateSql update;
    Query q{QStringLiteral("Atomic_Db")};
};

INSTANTIATE_TEST_SUITE_P(Drivers, AtomicWriteTest, ::testing::Values(Driver::Sqlite, Driver::Engine, Driver::QtSql),
                         driverLabel);

TEST_P(AtomicWriteTest, ASavepointUndoesOnlyTheWorkAfterIt)
{
    Connection& connection = database.connection();
    database.startTransaction();
    execute(QStringLiteral("insert into p values (4, 'antes')"));
    {
        Savepoint dropped(connection);
        execute(QStringLiteral("insert into p values (5, 'desfeito')"));
    }
    {
        Savepoint kept(connection);
        execute(QStringLiteral("insert into p values (6, 'mantido')"));
        kept.release();
    }
    {
        Savepoint outer(connection);
        execute(QStringLiteral("insert into p values (7, 'fora')"));
        Savepoint inner(connection);
        execute(QStringLiteral("insert into p values (8, 'dentro')"));
        inner.release();  // kept by the inner one, undone with the outer one
    }
    EXPECT_TRUE(database.inTransaction());
    database.commit();
    EXPECT_EQ(stored(), QStringLiteral("1=um 2=dois 3=tres 4=antes 6=mantido"));
}

TEST_P(AtomicWriteTest, ASavepointOutsideATransactionIsATransactionOfItsOwn)
{
    Connection& connection = database.connection();
    {
        Savepoint dropped(connection);
        EXPECT_TRUE(database.inTransaction());
        execute(QStringLiteral("insert into p values (4, 'desfeito')"));
    }
    EXPECT_FALSE(database.inTransaction());
    {
        Savepoint kept(connection);
        execute(QStringLiteral("insert into p values (5, 'mantido')"));
        kept.release();
    }
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1=um 2=dois 3=tres 5=mantido"));
}

struct WriteThroughFailure {
    const char* name;
    bool remove;            // a delete rather than a change of the name
    const char* statement;  // the update object's statement for it
    int changed;            // the rows it changes
};

const WriteThroughFailure kWriteThroughFailures[] = {
    {"change of two rows", false, "update p set nome = :nome where codigo in (:OLD_CODIGO, 3)", 2},
    {"change of no row", false, "update p set nome = :nome where codigo = :OLD_CODIGO + 100", 0},
    {"delete of two rows", true, "delete from p where codigo in (:OLD_CODIGO, 3)", 2},
    {"delete of no row", true, "delete from p where codigo = :OLD_CODIGO + 100", 0},
};

// Without cached updates each post or delete writes at once; a statement
// that does not change exactly the record's row is undone, not committed.
TEST_P(AtomicWriteTest, AWriteThroughThatChangesOtherThanOneRowIsUndone)
{
    for (const bool callersTransaction : {false, true}) {
        for (const WriteThroughFailure& c : kWriteThroughFailures) {
            SCOPED_TRACE(std::string(c.name) + (callersTransaction ? " in the caller's transaction" : ""));
            (c.remove ? update.setDeleteSql({QString::fromUtf8(c.statement)})
                      : update.setModifySql({QString::fromUtf8(c.statement)}));
            q.open();
            if (callersTransaction) {
                database.startTransaction();
                execute(QStringLiteral("insert into p values (9, 'do chamador')"));
            }
            try {
                if (c.remove) {
                    q.deleteRecord();
                } else {
                    q.edit();
                    nome().setAsString(QStringLiteral("digitado"));
                    q.post();
                }
                FAIL() << "saved";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("O registro não foi gravado: a instrução alterou %1 registros em vez "
                                                      "de um. Ele pode ter sido alterado ou excluído por outro usuário.")
                                           .arg(c.changed));
            }
            EXPECT_EQ(database.inTransaction(), callersTransaction);
            if (callersTransaction)
                database.commit();  // the caller's own work is all it saves
            EXPECT_EQ(stored(), callersTransaction ? QStringLiteral("1=um 2=dois 3=tres 9=do chamador")
                                                   : QStringLiteral("1=um 2=dois 3=tres"));
            // The record stays as it was, the typing with it.
            EXPECT_EQ(q.recordCount(), 3);
            EXPECT_EQ(q.state(), c.remove ? DataSetState::Browse : DataSetState::Edit);
            EXPECT_EQ(nome().asString(), c.remove ? QStringLiteral("um") : QStringLiteral("digitado"));
            q.close();
            execute(QStringLiteral("delete from p where codigo = 9"));
            update.setModifySql({QStringLiteral("update p set nome = :nome where codigo = :OLD_CODIGO")});
            update.setDeleteSql({QStringLiteral("delete from p where codigo = :OLD_CODIGO")});
        }
    }
}

TEST_P(AtomicWriteTest, AWriteThroughOfOneRowIsSaved)
{
    q.open();
    q.edit();
    nome().setAsString(QStringLiteral("UM"));
    q.post();
    q.last();
    q.deleteRecord();
    q.append();
    q.fieldByName(QStringLiteral("codigo")).setAsInteger(4);
    nome().setAsString(QStringLiteral("quatro"));
    q.post();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1=UM 2=dois 4=quatro"));
}

// Change 1 runs, change 2 fails: the caller's transaction must not keep
// change 1, or its commit would save half of a save that the cache still
// lists as pending.
TEST_P(AtomicWriteTest, AFailedApplyLeavesNothingInTheCallersTransaction)
{
    update.setModifySql({QStringLiteral("update p set nome = :nome where codigo in (:OLD_CODIGO, 3)")});
    update.setDeleteSql({QStringLiteral("delete from p where codigo = :OLD_CODIGO")});
    q.setCachedUpdates(true);
    q.open();
    q.next();
    q.deleteRecord();  // change 1: applies
    q.first();
    q.edit();
    nome().setAsString(QStringLiteral("digitado"));
    q.post();  // change 2: matches two rows

    database.startTransaction();
    execute(QStringLiteral("insert into p values (9, 'do chamador')"));
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    ASSERT_TRUE(database.inTransaction());
    database.commit();
    EXPECT_EQ(stored(), QStringLiteral("1=um 2=dois 3=tres 9=do chamador"));
    EXPECT_TRUE(q.updatesPending());

    // Corrected, the same changes apply once.
    update.setModifySql({QStringLiteral("update p set nome = :nome where codigo = :OLD_CODIGO")});
    database.startTransaction();
    q.applyUpdates();
    database.commit();
    q.commitUpdates();
    EXPECT_EQ(stored(), QStringLiteral("1=digitado 3=tres 9=do chamador"));
}

// The engine runs anonymous blocks; one that ran counts as one row changed,
// as Oracle's call interface reports it, so it can be an update statement.
class EngineWriteTest : public AtomicWriteTest {};

INSTANTIATE_TEST_SUITE_P(Drivers, EngineWriteTest, ::testing::Values(Driver::Engine), driverLabel);

TEST_P(EngineWriteTest, ABlockAsTheUpdateStatementSaves)
{
    update.setModifySql({QStringLiteral("BEGIN"), QStringLiteral("  UPDATE p SET nome = :nome WHERE codigo = :OLD_CODIGO;"),
                         QStringLiteral("END;")});
    update.setDeleteSql({QStringLiteral("BEGIN DELETE p WHERE codigo = :OLD_CODIGO; END;")});
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "write-through");
        q.setCachedUpdates(cached);
        q.open();
        q.edit();
        nome().setAsString(cached ? QStringLiteral("cache") : QStringLiteral("direto"));
        q.post();
        if (cached) {
            q.last();
            q.deleteRecord();
            q.applyUpdates();
            q.commitUpdates();
        }
        q.close();
    }
    EXPECT_EQ(stored(), QStringLiteral("1=cache 2=dois"));
}

}  // namespace
}  // namespace platform::db::flows
