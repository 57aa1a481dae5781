// The Qt SQL driver carries the production Oracle sessions; here it runs on
// Qt's SQLite driver, which is always installed, to pin the adapter itself:
// binding by position, column types, row sets, cached updates, transactions
// and the server's error text.
#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/drivers/qtsqlflavour.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::db {
namespace {

// Qt's SQL plug-ins are found through the application object.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "qtsqldriver_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class QtSqlDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(dir_.isValid());
        database_.setDriverName(QStringLiteral("QTSQL"));
        database_.setParams({QStringLiteral("QT DRIVER=QSQLITE"),
                             QStringLiteral("SERVER NAME=") + dir_.filePath(QStringLiteral("t.db"))});
        run(QStringLiteral("create table cliente(codigo integer primary key, nome varchar(40) not null,"
                           " limite real, cadastro date)"));
        database_.startTransaction();
        for (int i = 1; i <= 45; ++i)
            run(QStringLiteral("insert into cliente values (%1, 'Cliente %1', %1.5, null)").arg(i));
        database_.commit();
    }

    void run(const QString& sql)
    {
        Query q(QStringLiteral("QtSql_Test"));
        q.setSqlText(sql);
        q.execute();
    }

    QTemporaryDir dir_;
    Database database_{QStringLiteral("QtSql_Test")};
};

TEST_F(QtSqlDriverTest, ReadsTypedFieldsInRowSetsWithParametersBoundByPosition)
{
    Query q(QStringLiteral("QtSql_Test"));
    q.setSqlText(QStringLiteral("select codigo, nome, limite from cliente where codigo > :min and nome <> :nome"
                                " and codigo > :min order by codigo"));
    q.paramByName(QStringLiteral("min")).setAsInteger(2);
    q.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("Cliente 4"));
    q.setRowsetSize(20);
    q.open();
    EXPECT_EQ(q.recordCount(), 20);
    EXPECT_EQ(q.fieldByName(QStringLiteral("codigo")).asInteger(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Cliente 3"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("limite")).asFloat(), 3.5);
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("codigo")).asInteger(), 5);  // 4 left out by :nome
    q.fetchAll();
    EXPECT_EQ(q.recordCount(), 42);
}

TEST_F(QtSqlDriverTest, CachedUpdatesApplyInATransactionAndAFailureKeepsNothing)
{
    UpdateSql update;
    update.setModifySql({QStringLiteral("update cliente set nome = :nome where codigo = :OLD_codigo")});
    Query q(QStringLiteral("QtSql_Test"));
    q.setSqlText(QStringLiteral("select codigo, nome from cliente where codigo in (1, 2) order by codigo"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Primeiro"));
    q.next();
    q.edit();
    q.fieldByName(QStringLiteral("nome")).clear();  // NOT NULL: the server refuses
    q.post();

    database_.startTransaction();
    try {
        q.applyUpdates();
        FAIL() << "the NOT NULL column took a null";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.message().isEmpty());
        database_.rollback();
    }
    Query check(QStringLiteral("QtSql_Test"));
    check.setSqlText(QStringLiteral("select nome from cliente where codigo = 1"));
    check.open();
    EXPECT_EQ(check.field(0).asString(), QStringLiteral("Cliente 1"));
    EXPECT_TRUE(q.updatesPending());

    q.edit();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Segundo"));
    q.post();
    database_.startTransaction();
    q.applyUpdates();
    database_.commit();
    q.commitUpdates();
    check.close();
    check.open();
    EXPECT_EQ(check.field(0).asString(), QStringLiteral("Primeiro"));
}

TEST_F(QtSqlDriverTest, ServerErrorsAndUnknownDriversAreDatabaseErrors)
{
    Query q(QStringLiteral("QtSql_Test"));
    q.setSqlText(QStringLiteral("select * from nao_existe"));
    try {
        q.open();
        FAIL() << "a missing table opened";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("nao_existe"))) << error.message().toStdString();
    }
    EXPECT_FALSE(q.active());

    Database other(QStringLiteral("QtSql_Missing"));
    other.setDriverName(QStringLiteral("QTSQL"));
    other.setParams({QStringLiteral("QT DRIVER=QNAOEXISTE")});
    EXPECT_THROW(other.open(), DatabaseError);
    EXPECT_FALSE(other.connected());
}

// Qt looks for placeholders in a prepared statement without knowing SQL
// comments: they go, all but an optimizer hint; quoted text stays whole.
TEST(QtSqlComments, OnlyHintsAndQuotedTextSurvive)
{
    const struct {
        const char* sql;
        const char* sent;
    } cases[] = {
        {"select a -- b ?\nfrom t", "select a \nfrom t"},
        {"select /* :x ? */ a from t", "select   a from t"},
        {"select /*+ INDEX(t i) */ a from t", "select /*+ INDEX(t i) */ a from t"},
        {"select '-- ?', \"/* x */\" from t where a = ?", "select '-- ?', \"/* x */\" from t where a = ?"},
        {"select 1 /* unclosed", "select 1  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtsql::withoutComments(QString::fromUtf8(c.sql)), QString::fromUtf8(c.sent)) << c.sql;
}

}  // namespace
}  // namespace platform::db
