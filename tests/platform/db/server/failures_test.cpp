// What the server refuses, a lock another session holds and a session the
// server kills: each a DatabaseError with the server's text, nothing
// half-written, nothing waiting forever.
#include "servertest.h"

#include "platform/db/updatesql.h"

#include <QElapsedTimer>

namespace pgtest {
namespace {

using platform::db::DatabaseError;
using platform::db::Query;

// Starts each test with two rows in cliente, Um under 1 and Dois under 2, so a final "Um,Dois"
// proves that nothing of a failed write stayed behind.
class Failures : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        run(QStringLiteral("create table cliente (codigo integer primary key, nome varchar(40) not null)"));
        run(QStringLiteral("insert into cliente values (1, 'Um'), (2, 'Dois')"));
    }

    // The order by inside string_agg fixes the order: the name of codigo 1 comes first, whatever
    // order the rows are stored in. It is also used after the tested session is dead.
    QString names() { return serverScalar(QStringLiteral("select string_agg(nome, ',' order by codigo) from cliente")).toString(); }

    // The text of the error `action` throws.
    template <class Action>
    QString errorOf(Action action)
    {
        // Catches DatabaseError alone; an exception of another type leaves the helper and fails
        // the test by itself.
        try {
            action();
        } catch (const DatabaseError& error) {
            return error.message();
        }
        // ADD_FAILURE rather than FAIL, which returns from the function without a value and would
        // not compile here.
        ADD_FAILURE() << "no error";
        return {};
    }

    bool qpsql() const { return GetParam() == QLatin1String("QPSQL"); }
};

TEST_P(Failures, TheServersTextIsKept)
{
    const struct {
        const char* sql;
        const char* serverText;
    } cases[] = {
        {"insert into cliente values (1, 'De novo')", "duplicate key value violates unique constraint \"cliente_pkey\""},
        {"insert into cliente values (3, :nome)", "null value in column \"nome\""},
        {"select * from nao_existe where codigo = :nome", "relation \"nao_existe\" does not exist"},
        {"selec 1", "syntax error at or near \"selec\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Query q(QString::fromLatin1(kAlias));
        q.setSqlText(QString::fromLatin1(c.sql));
        // Two of the statements use :nome. Cleared, it goes as null, which is what breaks the not
        // null rule when codigo 3 is inserted.
        if (q.params().count() > 0)
            q.params()[0].clear();
        // The first letter picks the call: "select" and the misspelt "selec" are opened, the
        // inserts executed. The cast to void gives both branches of the conditional the same type.
        const QString text = errorOf([&] { c.sql[0] == 's' ? q.open() : void(q.execute()); });
        // Looks for the server's words inside the message, which leaves room for text around them.
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.serverText))) << text.toStdString();
        EXPECT_FALSE(q.active());
    }
    EXPECT_EQ(names(), QStringLiteral("Um,Dois"));
}

TEST_P(Failures, TheDriverBoundsTheWaitForALock)
{
    // 30 seconds unless the parameters say otherwise (1 second here).
    platform::db::Database unbounded(QStringLiteral("Server_Test_Default"));
    // A second alias without the test's own lock timeout, so that the default can be read beside
    // the configured value.
    unbounded.setDriverName(QStringLiteral("QTSQL"));
    unbounded.setParams(PgServer::shared().qtsqlParams(GetParam(), databaseName()));
    for (const auto& [alias, expected] : {std::pair{QStringLiteral("Server_Test_Default"), QStringLiteral("30s")},
                                          std::pair{QString::fromLatin1(kAlias), QStringLiteral("1s")}}) {
        Query show(alias);
        show.setSqlText(QStringLiteral("show lock_timeout"));
        show.open();
        EXPECT_EQ(show.field(0).asString(), expected);
    }

    // This transaction stays open, so its update keeps row 1 locked until the rollback further
    // down.
    secondSession().startTransaction();
    run(QStringLiteral("update cliente set nome = 'Preso' where codigo = 1"), QStringLiteral("Server_Test_2"));

    platform::db::UpdateSql update;
    update.setModifySql({QStringLiteral("update cliente set nome = :nome where codigo = :OLD_codigo")});
    Query q(QString::fromLatin1(kAlias));
    // Descending, so the free row 2 is written before the locked row 1. The apply then fails after
    // one write has succeeded, which is the case worth testing.
    q.setSqlText(QStringLiteral("select codigo, nome from cliente order by codigo desc"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.open();
    // Follows the query's order: Livre goes to codigo 2 and Bloqueado to codigo 1.
    for (const char* name : {"Livre", "Bloqueado"}) {
        q.edit();
        q.fieldByName(QStringLiteral("nome")).setAsString(QString::fromLatin1(name));
        q.post();
        q.next();
    }
    QElapsedTimer waited;
    waited.start();
    const QString text = errorOf([&] { q.applyUpdates(); });
    // The limit lies between the 1 second set for this alias and the default of 30, so a timeout
    // that was not applied fails here.
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_TRUE(text.contains(QStringLiteral("canceling statement due to lock timeout"))) << text.toStdString();
    if (qpsql()) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Gave up waiting for data that another session keeps locked"))) << text.toStdString();
    }
    // The failed apply must keep both edits in the cache, because the second applyUpdates below
    // sends them again.
    EXPECT_TRUE(q.updatesPending());

    // Once the other session lets go, the same apply goes through whole.
    secondSession().rollback();
    // Neither Preso nor Livre is there: the other session rolled back, and the write to row 2 was
    // undone with the failed apply.
    EXPECT_EQ(names(), QStringLiteral("Um,Dois"));
    q.applyUpdates();
    EXPECT_EQ(names(), QStringLiteral("Bloqueado,Livre"));
}

TEST_P(Failures, ASessionKilledByTheServerIsAClearErrorWithNothingHalfWritten)
{
    // Opened under the same alias as the statements below, so the number is that of the session to
    // be killed. It has to be read while that session still lives.
    Query pid(QString::fromLatin1(kAlias));
    pid.setSqlText(QStringLiteral("select pg_backend_pid()"));
    pid.open();
    database().startTransaction();
    run(QStringLiteral("insert into cliente values (3, 'Três')"));
    // Sent over the server's own administrative connection, since the victim is in the middle of a
    // transaction.
    PgServer::shared().execute(QStringLiteral("select pg_terminate_backend(%1)").arg(pid.field(0).asInteger()));

    const QString text = errorOf([&] { run(QStringLiteral("insert into cliente values (4, 'Quatro')")); });
    EXPECT_TRUE(text.contains(QStringLiteral("terminating connection due to administrator command"))) << text.toStdString();
    // Row 3 had been accepted but not committed, so it goes with the session.
    EXPECT_EQ(names(), QStringLiteral("Um,Dois"));
    // Whatever comes next says so too, at once.
    const QString next = errorOf([&] { run(QStringLiteral("select 1")); });
    EXPECT_FALSE(next.isEmpty());
    if (qpsql()) {
        // Qt's PostgreSQL driver says the session is gone; then so does the layer.
        EXPECT_TRUE(text.startsWith(QStringLiteral("The connection to the database was lost"))) << text.toStdString();
        EXPECT_TRUE(next.startsWith(QStringLiteral("The connection to the database was lost"))) << next.toStdString();
        // Losing the session also ends the transaction on the client's side, and a rollback from
        // cleanup code must then not throw.
        EXPECT_FALSE(database().inTransaction());
        EXPECT_NO_THROW(database().rollback());
    }
}

TEST_P(Failures, ASessionKilledInTheMiddleOfAnApplyKeepsNoneOfIt)
{
    // The server ends the session while it writes the second of three rows.
    PgServer::shared().execute(QStringLiteral("create function encerra() returns trigger language plpgsql as $$"
                                              " begin if new.nome = 'Encerra' then perform pg_terminate_backend(pg_backend_pid());"
                                              " end if; return new; end $$"),
                               databaseName());
    PgServer::shared().execute(QStringLiteral("create trigger encerra before insert on cliente for each row execute function encerra()"),
                               databaseName());
    platform::db::UpdateSql update;
    update.setInsertSql({QStringLiteral("insert into cliente (codigo, nome) values (:codigo, :nome)")});
    Query q(QString::fromLatin1(kAlias));
    q.setSqlText(QStringLiteral("select codigo, nome from cliente"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.open();
    // Gives the codes 3, 4 and 5 in turn; the session dies at 4, with 3 already written and 5 not
    // yet sent.
    int codigo = 3;
    for (const char* name : {"Três", "Encerra", "Cinco"}) {
        q.append();
        q.fieldByName(QStringLiteral("codigo")).setAsInteger(codigo++);
        q.fieldByName(QStringLiteral("nome")).setAsString(QString::fromUtf8(name));
        q.post();
    }
    const QString text = errorOf([&] { q.applyUpdates(); });
    EXPECT_TRUE(text.contains(QStringLiteral("terminating connection due to administrator command"))) << text.toStdString();
    // Row 3 is missing although its insert succeeded, so the apply runs as one transaction.
    EXPECT_EQ(names(), QStringLiteral("Um,Dois"));
    EXPECT_TRUE(q.updatesPending());
}

PGTEST_BOTH_DRIVERS(Failures);

}  // namespace
}  // namespace pgtest
