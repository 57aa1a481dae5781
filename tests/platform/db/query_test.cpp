#include "testdatabase.h"

#include "platform/db/databaseerror.h"
#include "platform/db/updatesql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::db {
namespace {

using testing::TestDatabase;

// Three rows and a write-through update object, so each test sees the
// state machine with as little around it as possible.
class QueryTest : public ::testing::Test {
protected:
    QueryTest()
        : db(QStringLiteral("create table t(id integer primary key, nome varchar(20), valor real, dia date, foto blob);"
                            "insert into t values(1, 'um', 1.5, 45000, null);"
                            "insert into t values(2, 'dois', null, null, null);"
                            "insert into t values(3, 'tres', 3, 45001.5, x'00ff');"))
    {
        update.setModifySql({QStringLiteral("update t set nome = :nome, valor = :valor where id = :old_id")});
        update.setInsertSql({QStringLiteral("insert into t(id, nome, valor) values(:id, :nome, :valor)")});
        update.setDeleteSql({QStringLiteral("delete from t where id = :OLD_ID")});
        q.setSql({QStringLiteral("select id, nome, valor, dia, foto from t order by id")});
        q.setUpdateObject(&update);
    }

    Field& f(const char* name) { return q.fieldByName(QString::fromUtf8(name)); }

    TestDatabase db;
    UpdateSql update;
    Query q{QStringLiteral("DATA_BASE")};
};

TEST_F(QueryTest, NavigationAndEnds)
{
    q.open();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(f("ID").asInteger(), 1);

    std::vector<qint64> seen;
    while (!q.eof()) {
        seen.push_back(f("id").asInteger());
        q.next();
    }
    EXPECT_EQ(seen, (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(f("id").asInteger(), 3);  // eof stays on the last record

    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(f("id").asInteger(), 2);
    EXPECT_EQ(q.moveBy(-5), -1);
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.moveBy(5), 2);
    EXPECT_TRUE(q.eof());
    q.first();
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    EXPECT_EQ(q.recNo(), 3);

    EXPECT_TRUE(q.locate(QStringLiteral("NOME"), {QStringLiteral("DOIS")}, true));
    EXPECT_EQ(f("id").asInteger(), 2);
    EXPECT_FALSE(q.locate(QStringLiteral("nome;valor"), {QStringLiteral("um"), 2.0}));
    EXPECT_EQ(f("id").asInteger(), 2);  // no match, no move
    EXPECT_TRUE(q.locate(QStringLiteral("nome;valor"), {QStringLiteral("um"), QStringLiteral("1.5")}));
    EXPECT_EQ(f("id").asInteger(), 1);
    EXPECT_TRUE(q.locate(QStringLiteral("valor"), {QVariant()}));
    EXPECT_EQ(f("id").asInteger(), 2);
}

TEST_F(QueryTest, EmptyResult)
{
    q.setSql({QStringLiteral("select id, nome from t where id > :m")});
    q.paramByName(QStringLiteral("m")).setAsInteger(99);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(f("nome").isNull());
    EXPECT_THROW(q.deleteRecord(), DatabaseError);
    // Edit on an empty data set starts an insert.
    q.edit();
    EXPECT_EQ(q.state(), DataSetState::Insert);
}

TEST_F(QueryTest, UnboundParameterFailsNamingIt)
{
    q.setSql({QStringLiteral("select * from t where id = :chave")});
    try {
        q.open();
        FAIL() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("chave")));
    }
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, FieldTypesAndConversions)
{
    q.open();
    EXPECT_EQ(f("id").dataType(), FieldType::Integer);
    EXPECT_EQ(f("valor").dataType(), FieldType::Float);
    EXPECT_EQ(f("dia").dataType(), FieldType::DateTime);
    EXPECT_EQ(f("foto").dataType(), FieldType::Blob);
    EXPECT_EQ(f("dia").asDateTime(), QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
    EXPECT_EQ(f("dia").asString(), QStringLiteral("15/03/2023"));
    EXPECT_EQ(f("valor").asString(), QStringLiteral("1.5"));
    f("valor").setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(f("valor").displayText(), QStringLiteral("1.50"));
    f("dia").setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    q.last();
    EXPECT_EQ(f("dia").displayText(), QStringLiteral("16/03/2023 12:00"));
    EXPECT_EQ(f("foto").value().toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(q.field(1).fieldName(), QStringLiteral("nome"));

    q.edit();
    f("valor").setAsString(QStringLiteral("2,25"));  // typed with a decimal comma
    EXPECT_DOUBLE_EQ(f("valor").asFloat(), 2.25);
    EXPECT_THROW(f("id").setAsString(QStringLiteral("x1")), DatabaseError);
    EXPECT_EQ(f("id").asInteger(), 3);  // the refused value changed nothing
    f("valor").setAsString(QString());
    EXPECT_TRUE(f("valor").isNull());
}

TEST_F(QueryTest, DeclaredTypeSurvivesReopen)
{
    // A computed column has no declared type: the form says it is a date.
    q.setSql({QStringLiteral("select id, dia + 0 calc from t order by id")});
    q.declareField(QStringLiteral("CALC"), FieldType::DateTime).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    q.open();
    EXPECT_EQ(f("calc").dataType(), FieldType::DateTime);
    EXPECT_EQ(f("calc").displayText(), QStringLiteral("15/03/2023"));
    q.close();
    q.open();
    EXPECT_EQ(f("calc").asDateTime().date(), QDate(2023, 3, 15));
    EXPECT_EQ(f("calc").displayFormat(), QStringLiteral("dd/mm/yyyy"));
}

TEST_F(QueryTest, UnknownFieldIsNamed)
{
    q.open();
    try {
        q.fieldByName(QStringLiteral("XYZ"));
        FAIL() << "found";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'XYZ' not found"));
    }
    EXPECT_EQ(q.findField(QStringLiteral("xyz")), nullptr);
    EXPECT_EQ(q.state(), DataSetState::Browse);
}

TEST_F(QueryTest, PostOutsideEditChangesNothing)
{
    q.open();
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_THROW(f("nome").setAsString(QStringLiteral("x")), DatabaseError);
    EXPECT_EQ(f("nome").asString(), QStringLiteral("um"));
    EXPECT_EQ(q.state(), DataSetState::Browse);
    q.close();
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_THROW(q.edit(), DatabaseError);
}

TEST_F(QueryTest, EditPostWritesThroughWithoutCachedUpdates)
{
    q.open();
    q.edit();
    EXPECT_EQ(q.state(), DataSetState::Edit);
    f("nome").setAsString(QStringLiteral("UM"));
    EXPECT_EQ(f("nome").oldValue().toString(), QStringLiteral("um"));
    q.post();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(db.scalar(QStringLiteral("select nome from t where id = 1")).toString(), QStringLiteral("UM"));
    EXPECT_EQ(f("nome").asString(), QStringLiteral("UM"));
}

TEST_F(QueryTest, ScrollingPostsAModifiedRecordAndDropsAnUnmodifiedOne)
{
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.next();  // nothing typed: no change
    EXPECT_FALSE(q.updatesPending());
    q.edit();
    f("nome").setAsString(QStringLiteral("DOIS"));
    q.next();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_TRUE(q.updatesPending());
    q.prior();
    EXPECT_EQ(f("nome").asString(), QStringLiteral("DOIS"));
}

TEST_F(QueryTest, CancelRestoresEditAndRemovesInsert)
{
    q.open();
    q.next();
    q.edit();
    f("nome").setAsString(QStringLiteral("changed"));
    q.cancel();
    EXPECT_EQ(f("nome").asString(), QStringLiteral("dois"));

    q.insert();
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 2);  // the new row takes the current position
    EXPECT_TRUE(f("id").isNull());
    EXPECT_TRUE(f("nome").oldValue().isNull());
    q.cancel();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(f("id").asInteger(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 3);
}

TEST_F(QueryTest, InsertWithDefaultsAndDelete)
{
    q.events().afterInsert = [](Query& query) {
        query.fieldByName(QStringLiteral("ID")).setAsInteger(10);
        query.fieldByName(QStringLiteral("VALOR")).setAsFloat(0);
    };
    q.open();
    q.last();
    q.append();
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_EQ(f("id").asInteger(), 10);
    EXPECT_TRUE(q.isModified());
    f("nome").setAsString(QStringLiteral("dez"));
    q.post();
    EXPECT_EQ(db.scalar(QStringLiteral("select nome from t where id = 10")).toString(), QStringLiteral("dez"));

    q.first();
    q.deleteRecord();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(f("id").asInteger(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where id = 1")).toInt(), 0);
}

TEST_F(QueryTest, EventOrderAndARefusingBeforeHandler)
{
    std::vector<std::string> log;
    auto record = [&log](const char* what) { return [&log, what](Query&) { log.emplace_back(what); }; };
    DataSetEvents& e = q.events();
    e.beforeOpen = record("beforeOpen");
    e.afterOpen = record("afterOpen");
    e.beforeEdit = record("beforeEdit");
    e.afterEdit = record("afterEdit");
    e.beforePost = record("beforePost");
    e.afterPost = record("afterPost");
    e.beforeScroll = record("beforeScroll");
    e.afterScroll = record("afterScroll");
    e.beforeClose = record("beforeClose");
    e.afterClose = record("afterClose");
    q.open();
    q.edit();
    f("nome").setAsString(QStringLiteral("x"));
    q.next();
    q.close();
    EXPECT_EQ(log, (std::vector<std::string>{"beforeOpen", "afterOpen", "afterScroll", "beforeEdit", "afterEdit",
                                             "beforePost", "afterPost", "beforeScroll", "afterScroll", "beforeClose",
                                             "afterClose"}));

    // A validation that refuses keeps the record in edit with what was typed.
    e.beforePost = [](Query&) { throw DatabaseError(QStringLiteral("invalid")); };
    q.open();
    q.edit();
    f("nome").setAsString(QStringLiteral("typed"));
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(f("nome").asString(), QStringLiteral("typed"));
    EXPECT_THROW(q.next(), DatabaseError);  // scrolling posts, so it is refused too
    EXPECT_EQ(q.recNo(), 1);
}

TEST_F(QueryTest, FieldValidateAndChange)
{
    q.declareField(QStringLiteral("VALOR")).setOnValidate([](Field& field) {
        if (field.asFloat() < 0)
            throw DatabaseError(QStringLiteral("negative"));
    });
    int changes = 0;
    q.declareField(QStringLiteral("valor")).setOnChange([&](Field&) { ++changes; });
    q.open();
    q.edit();
    EXPECT_THROW(f("valor").setAsFloat(-1), DatabaseError);
    EXPECT_DOUBLE_EQ(f("valor").asFloat(), 1.5);
    f("valor").setAsFloat(4);
    EXPECT_EQ(changes, 1);
}

TEST_F(QueryTest, ChangingTheTextClosesTheQuery)
{
    q.open();
    q.edit();
    f("nome").setAsString(QStringLiteral("lost"));
    q.addSql(QStringLiteral(""));
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.state(), DataSetState::Inactive);
    q.open();
    EXPECT_EQ(f("nome").asString(), QStringLiteral("um"));
}

TEST_F(QueryTest, ExecuteReturnsRowsChangedAndRejectedSqlChangesNothing)
{
    Query upd(QStringLiteral("data_base"));
    upd.setSql({QStringLiteral("update t set valor = :v where id >= :id")});
    upd.paramByName(QStringLiteral("v")).setAsFloat(9);
    upd.paramByName(QStringLiteral("id")).setAsInteger(2);
    EXPECT_EQ(upd.execute(), 2);

    upd.setSql({QStringLiteral("update t set valor = 0; update nowhere set x = 1")});
    EXPECT_THROW(upd.execute(), DatabaseError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where valor = 0")).toInt(), 0);
}

TEST_F(QueryTest, BlobModifiedOnlyWhenWritten)
{
    q.open();
    q.edit();
    EXPECT_FALSE(f("foto").blobModified());
    f("nome").setAsString(QStringLiteral("x"));
    EXPECT_FALSE(f("foto").blobModified());
    f("foto").setValue(QByteArray("png"));
    EXPECT_TRUE(f("foto").blobModified());
    q.cancel();
    EXPECT_FALSE(f("foto").blobModified());
}

TEST(QueryFetch, OpeningReadsOneRowSetAndFetchesOnDemand)
{
    TestDatabase db(QStringLiteral(
        "create table big(n integer);"
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 10000) insert into big select x from c;"));
    Query q(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select n from big order by n")});
    q.setRowsetSize(50);
    q.open();
    EXPECT_EQ(q.recordCount(), 50);
    EXPECT_FALSE(q.allFetched());
    q.moveBy(49);
    EXPECT_EQ(q.recordCount(), 50);
    q.next();
    EXPECT_EQ(q.recordCount(), 100);
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 51);
    EXPECT_TRUE(q.locate(QStringLiteral("n"), {420}));
    EXPECT_EQ(q.recordCount(), 450);
    q.last();
    EXPECT_EQ(q.recordCount(), 10000);
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 10000);

    q.close();
    q.setRowsetSize(20);
    q.open();
    EXPECT_EQ(q.recordCount(), 20);
    q.fetchAll();
    EXPECT_EQ(q.recordCount(), 10000);
    EXPECT_EQ(q.recNo(), 1);
}

// A grid reads further row sets and any fetched record without moving the
// current one, and sees the record being edited as typed.
TEST(QueryFetch, ARowSetAndAnyRecordCanBeReadWithoutMoving)
{
    TestDatabase db(QStringLiteral(
        "create table t(n integer, nome varchar(10));"
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 45)"
        " insert into t select x, 'n' || x from c;"));
    Query q(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select n, nome from t order by n")});
    q.setRowsetSize(20);
    q.open();
    q.next();

    EXPECT_TRUE(q.fetchNextRowset());
    EXPECT_EQ(q.recordCount(), 40);
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.recordValue(39, 1).toString(), QStringLiteral("n40"));
    EXPECT_TRUE(q.fetchNextRowset());
    EXPECT_EQ(q.recordCount(), 45);
    EXPECT_FALSE(q.fetchNextRowset());
    EXPECT_EQ(q.recordCount(), 45);

    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("novo"));
    EXPECT_EQ(q.recordValue(1, 1).toString(), QStringLiteral("novo"));
    EXPECT_EQ(q.recordValue(0, 1).toString(), QStringLiteral("n1"));
    q.cancel();
    EXPECT_EQ(q.recordValue(1, 1).toString(), QStringLiteral("n2"));
}

}  // namespace
}  // namespace platform::db
