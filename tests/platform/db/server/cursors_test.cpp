// A query reads its rows on demand while the same session runs other
// statements: a grid stays open while a record is saved.
#include "servertest.h"

namespace pgtest {
namespace {

using platform::db::Query;

class Cursors : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        run(QStringLiteral("create table item (id integer primary key, nome varchar(20))"));
        run(QStringLiteral("insert into item select g, 'Item ' || g from generate_series(1, 100) g"));
    }
};

TEST_P(Cursors, AnOpenResultKeepsEveryRowWhileTheSessionRunsOtherStatements)
{
    Query grid(QString::fromLatin1(kAlias));
    grid.setSqlText(QStringLiteral("select id, nome from item where id > :desde order by id"));
    grid.paramByName(QStringLiteral("desde")).setAsInteger(0);
    grid.setRowsetSize(20);
    grid.open();
    ASSERT_EQ(grid.recordCount(), 20);

    Query other(QString::fromLatin1(kAlias));
    other.setSqlText(QStringLiteral("select count(*) from item"));
    other.open();
    EXPECT_EQ(other.field(0).asInteger(), 100);
    database().startTransaction();
    run(QStringLiteral("update item set nome = 'Outro' where id = 100"));
    database().commit();

    grid.fetchAll();
    ASSERT_EQ(grid.recordCount(), 100);
    grid.last();
    EXPECT_EQ(grid.fieldByName(QStringLiteral("id")).asInteger(), 100);
    EXPECT_EQ(grid.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Item 100"));  // as of its opening
}

PGTEST_BOTH_DRIVERS(Cursors);

}  // namespace
}  // namespace pgtest
