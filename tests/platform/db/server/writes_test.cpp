// Transactions, savepoints and cached updates against a server's own
// transactions: what another session sees is what was committed.
#include "servertest.h"

#include "platform/db/updatesql.h"

namespace pgtest {
namespace {

using platform::db::DatabaseError;
using platform::db::Query;
using platform::db::UpdateSql;

class Writes : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        run(QStringLiteral("create table cliente (codigo integer primary key, nome varchar(40) not null,"
                           " grupo integer, limite numeric(12,2))"));
        run(QStringLiteral("insert into cliente values (1, 'Um', 10, 100.50), (2, 'Dois', 20, 200),"
                           " (3, 'Três', 20, 300)"));
        update_.setModifySql({QStringLiteral("update cliente set codigo = :codigo, nome = :nome, limite = :limite"),
                              QStringLiteral(" where codigo = :OLD_codigo")});
        update_.setInsertSql({QStringLiteral("insert into cliente (codigo, nome, grupo, limite)"
                                             " values (:codigo, :nome, :grupo, :limite)")});
        update_.setDeleteSql({QStringLiteral("delete from cliente where codigo = :OLD_codigo")});
    }

    // A query over the clients with this test's update object.
    std::unique_ptr<Query> clients(bool cached)
    {
        auto q = std::make_unique<Query>(QString::fromLatin1(kAlias));
        q->setSqlText(QStringLiteral("select codigo, nome, grupo, limite from cliente order by codigo"));
        q->setCachedUpdates(cached);
        q->setUpdateObject(&update_);
        q->open();
        return q;
    }

    // The table as committed, seen from another session.
    QString committed()
    {
        return serverScalar(QStringLiteral("select string_agg(codigo || '=' || nome || '/' || coalesce(limite::text, ''), ' ' order by codigo)"
                                           " from cliente"))
            .toString();
    }

    UpdateSql update_;
};

const QString kOriginal = QStringLiteral("1=Um/100.50 2=Dois/200.00 3=Três/300.00");

TEST_P(Writes, TransactionsAreTheServersOwn)
{
    database().startTransaction();
    run(QStringLiteral("update cliente set nome = 'Ninguém' where codigo = 1"));
    EXPECT_EQ(committed(), kOriginal);  // not yet committed: another session sees nothing
    database().rollback();
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(committed(), kOriginal);

    database().startTransaction();
    run(QStringLiteral("update cliente set nome = 'Único' where codigo = 1"));
    database().commit();
    EXPECT_EQ(committed(), QStringLiteral("1=Único/100.50 2=Dois/200.00 3=Três/300.00"));
}

TEST_P(Writes, ASavepointUndoesOnlyItsOwnPart)
{
    database().startTransaction();
    run(QStringLiteral("update cliente set nome = 'Antes' where codigo = 1"));
    {
        platform::db::Savepoint guard(database().connection());
        run(QStringLiteral("update cliente set nome = 'Dentro' where codigo = 2"));
        try {
            run(QStringLiteral("insert into cliente (codigo, nome) values (3, 'Repetido')"));
            FAIL() << "a duplicate key went in";
        } catch (const DatabaseError&) {
            // PostgreSQL refuses everything after an error until the savepoint is undone.
        }
    }
    EXPECT_TRUE(database().inTransaction());
    run(QStringLiteral("update cliente set nome = 'Depois' where codigo = 3"));
    database().commit();
    EXPECT_EQ(committed(), QStringLiteral("1=Antes/100.50 2=Dois/200.00 3=Depois/300.00"));
}

TEST_P(Writes, CachedUpdatesReachTheServerWithTheirOldValues)
{
    auto q = clients(true);
    q->edit();
    q->fieldByName(QStringLiteral("codigo")).setAsInteger(10);  // the key itself changes: OLD_codigo finds the row
    q->fieldByName(QStringLiteral("limite")).setAsFloat(99.99);
    q->post();
    q->next();
    q->deleteRecord();
    q->append();
    q->fieldByName(QStringLiteral("codigo")).setAsInteger(4);
    q->fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Quatro"));
    q->post();
    EXPECT_EQ(committed(), kOriginal);

    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(committed(), QStringLiteral("3=Três/300.00 4=Quatro/ 10=Um/99.99"));
}

// A changed row that another session deleted meanwhile, and a statement
// that finds two rows: each fails the whole apply, and nothing of it stays.
TEST_P(Writes, AnUpdateChangingNoRowOrTwoFailsAndKeepsNothing)
{
    const struct {
        const char* what;
        const char* modifySql;
        const char* meanwhile;
        int changed;
    } cases[] = {
        {"no row", "update cliente set nome = :nome where codigo = :OLD_codigo", "delete from cliente where codigo = 3", 0},
        {"two rows", "update cliente set nome = :nome where grupo = :OLD_grupo", "select 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(QStringLiteral("delete from cliente"));
        run(QStringLiteral("insert into cliente values (1, 'Um', 10, 100.50), (2, 'Dois', 20, 200), (3, 'Três', 20, 300)"));
        update_.setModifySql({QString::fromLatin1(c.modifySql)});
        auto q = clients(true);
        q->edit();
        q->fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Primeiro"));
        q->post();
        q->last();
        q->edit();
        q->fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Último"));
        q->post();
        // Without cached updates the post writes at once.
        auto direct = clients(false);
        direct->last();
        direct->edit();
        direct->fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Direto"));
        PgServer::shared().execute(QString::fromLatin1(c.meanwhile), databaseName());
        const QString before = committed();

        try {
            q->applyUpdates();
            FAIL() << "the apply went through";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("O registro não foi gravado: a instrução alterou %1 registros em vez de "
                                                      "um. Ele pode ter sido alterado ou excluído por outro usuário.")
                                           .arg(c.changed));
        }
        EXPECT_EQ(committed(), before);
        EXPECT_TRUE(q->updatesPending());
        EXPECT_FALSE(database().inTransaction());

        EXPECT_THROW(direct->post(), DatabaseError);
        EXPECT_EQ(direct->state(), platform::db::DataSetState::Edit);
        EXPECT_EQ(committed(), before);
    }
}

PGTEST_BOTH_DRIVERS(Writes);

}  // namespace
}  // namespace pgtest
