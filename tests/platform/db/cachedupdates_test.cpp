#include "testdatabase.h"

#include "platform/db/databaseerror.h"
#include "platform/db/updatesql.h"

#include <gtest/gtest.h>

namespace platform::db {
namespace {

using testing::TestDatabase;

// A table with a trigger that logs each write, so tests can see which
// statements ran and with which values.
class CachedUpdatesTest : public ::testing::Test {
protected:
    CachedUpdatesTest()
        : db(QStringLiteral(
              "create table p(codigo integer primary key, nome varchar(20), taxa real);"
              "insert into p values(1, 'um', 1.0);"
              "insert into p values(2, 'dois', 2.0);"
              "insert into p values(3, 'tres', 3.0);"))
    {
        update.setModifySql({QStringLiteral("update p set codigo = :codigo, nome = :nome, taxa = :taxa"),
                             QStringLiteral("where codigo = :OLD_CODIGO")});
        update.setInsertSql({QStringLiteral("insert into p(codigo, nome, taxa) values(:codigo, :nome, :taxa)")});
        update.setDeleteSql({QStringLiteral("delete from p where codigo = :old_codigo")});
        q.setSql({QStringLiteral("select codigo, nome, taxa from p order by codigo")});
        q.setCachedUpdates(true);
        q.setUpdateObject(&update);
        q.open();
    }

    Field& f(const char* name) { return q.fieldByName(QString::fromUtf8(name)); }
    QString tableText()
    {
        Query all(QStringLiteral("Data_Base"));
        all.setSql({QStringLiteral("select codigo, nome from p order by codigo")});
        all.open();
        QStringList parts;
        for (; !all.eof(); all.next())
            parts << all.field(0).asString() + QLatin1Char('=') + all.field(1).asString();
        return parts.join(QLatin1Char(' '));
    }
    QString queryText()
    {
        q.first();
        QStringList parts;
        for (; !q.eof(); q.next())
            parts << f("codigo").asString() + QLatin1Char('=') + f("nome").asString();
        return parts.join(QLatin1Char(' '));
    }

    TestDatabase db;
    UpdateSql update;
    Query q{QStringLiteral("Data_Base")};
};

TEST_F(CachedUpdatesTest, PostKeepsChangesUntilApplied)
{
    q.edit();
    f("nome").setAsString(QStringLiteral("UM"));
    q.post();
    q.next();
    q.deleteRecord();
    q.append();
    f("codigo").setAsInteger(4);
    f("nome").setAsString(QStringLiteral("quatro"));
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));  // nothing written yet

    q.applyUpdates();
    EXPECT_EQ(tableText(), QStringLiteral("1=UM 3=tres 4=quatro"));
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(queryText(), QStringLiteral("1=UM 3=tres 4=quatro"));
}

TEST_F(CachedUpdatesTest, OldValuesAreTheFetchedOnesEvenAfterSeveralPosts)
{
    // The key itself changes twice: only OLD_CODIGO as fetched finds the row.
    q.edit();
    f("codigo").setAsInteger(10);
    q.post();
    EXPECT_EQ(f("codigo").oldValue().toLongLong(), 1);
    q.edit();
    f("codigo").setAsInteger(11);
    f("nome").setAsString(QStringLiteral("onze"));
    q.post();
    EXPECT_EQ(f("codigo").oldValue().toLongLong(), 1);
    q.applyUpdates();
    EXPECT_EQ(tableText(), QStringLiteral("2=dois 3=tres 11=onze"));
}

TEST_F(CachedUpdatesTest, CancelUpdatesRestoresRowsAsFetched)
{
    q.edit();
    f("nome").setAsString(QStringLiteral("x"));
    q.post();
    q.next();
    q.insert();
    f("codigo").setAsInteger(5);
    q.post();
    q.last();
    q.deleteRecord();
    q.first();
    q.deleteRecord();  // a modified row, then deleted
    q.insert();
    f("codigo").setAsInteger(6);
    q.post();
    q.deleteRecord();  // a new row, then deleted: nothing to write
    q.edit();
    f("nome").setAsString(QStringLiteral("in edit"));

    q.cancelUpdates();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(queryText(), QStringLiteral("1=um 2=dois 3=tres"));
    EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
}

TEST_F(CachedUpdatesTest, InsertedThenDeletedWritesNothing)
{
    q.append();
    f("codigo").setAsInteger(7);
    q.post();
    q.deleteRecord();
    EXPECT_FALSE(q.updatesPending());
    q.applyUpdates();
    EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
}

struct FailureCase {
    const char* name;
    const char* modifySql;
    int changed;
};

// Affecting no row and affecting two rows are both failures.
const FailureCase kFailures[] = {
    {"no row", "update p set nome = :nome where codigo = :OLD_CODIGO + 100", 0},
    {"two rows", "update p set nome = :nome where codigo in (:OLD_CODIGO, 3)", 2},
};

TEST_F(CachedUpdatesTest, FailedApplyKeepsNothingAndTheRecordCanGoBackToEdit)
{
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        update.setModifySql({QString::fromUtf8(c.modifySql)});
        q.cancelUpdates();
        q.first();
        q.next();
        q.deleteRecord();  // applied first, then undone by the failure
        q.first();
        q.edit();
        f("nome").setAsString(QStringLiteral("typed"));
        q.post();

        // As a detail form saves: its own transaction, rolled back on error.
        db.database().startTransaction();
        try {
            q.applyUpdates();
            FAIL() << "applied";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O registro não foi gravado: a instrução alterou %1 registros em vez de "
                                                  "um. Ele pode ter sido alterado ou excluído por outro usuário.")
                                       .arg(c.changed));
            db.database().rollback();
        }
        EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
        EXPECT_TRUE(q.updatesPending());
        q.edit();
        EXPECT_EQ(f("nome").asString(), QStringLiteral("typed"));
        EXPECT_EQ(f("nome").oldValue().toString(), QStringLiteral("um"));
        q.post();
    }
}

TEST_F(CachedUpdatesTest, FailedApplyWithoutACallersTransactionIsUndoneToo)
{
    q.last();
    q.deleteRecord();
    q.first();
    q.edit();
    f("codigo").setAsInteger(2);  // the primary key refuses it
    q.post();
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    EXPECT_FALSE(db.database().inTransaction());
    EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(CachedUpdatesTest, EmptyOrCommentOnlyStatementsWriteNothingAndSucceed)
{
    const QStringList nothing[] = {
        {},
        {QStringLiteral("/* inserido para permitir alterar */")},
        {QStringLiteral("  "), QStringLiteral("-- nada")},
    };
    for (const QStringList& sql : nothing) {
        SCOPED_TRACE(sql.join(QLatin1Char('|')).toStdString());
        update.setModifySql(sql);
        update.setInsertSql(sql);
        update.setDeleteSql(sql);
        q.edit();
        f("nome").setAsString(QStringLiteral("x"));
        q.post();
        q.append();
        f("codigo").setAsInteger(9);
        q.post();
        q.first();
        q.deleteRecord();
        EXPECT_NO_THROW(q.applyUpdates());
        q.commitUpdates();
        EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
        q.close();
        q.open();
    }
}

TEST_F(CachedUpdatesTest, UnknownFieldInUpdateStatementIsNamed)
{
    update.setModifySql({QStringLiteral("update p set nome = :NOME_X where codigo = :OLD_CODIGO")});
    q.edit();
    f("nome").setAsString(QStringLiteral("x"));
    q.post();
    try {
        q.applyUpdates();
        FAIL() << "applied";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'NOME_X' not found"));
    }
    EXPECT_EQ(tableText(), QStringLiteral("1=um 2=dois 3=tres"));
}

TEST_F(CachedUpdatesTest, ApplyPostsTheRecordInEdit)
{
    q.edit();
    f("nome").setAsString(QStringLiteral("posted by apply"));
    q.applyUpdates();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(tableText(), QStringLiteral("1=posted by apply 2=dois 3=tres"));
}

}  // namespace
}  // namespace platform::db
