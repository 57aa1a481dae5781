#include "framework/clausemarkers.h"

#include "enginelogin.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

using namespace framework::clauses;

namespace {

const QString W = kWhereMarker;
const QString O = kOrderByMarker;

struct OrderingCase {
    const char* name;
    QStringList before;
    QString field;
    QString direction;
    WhereMarkerRule rule;
    QStringList after;
};

// Test names show the case, not its bytes.
void PrintTo(const OrderingCase& c, std::ostream* os)
{
    *os << c.name;
}

class OrderedByField : public ::testing::TestWithParam<OrderingCase> {};

TEST_P(OrderedByField, RewritesTheOrderingPart)
{
    const OrderingCase& c = GetParam();
    EXPECT_EQ(orderedByField(c.before, c.field, c.direction, c.rule), c.after) << c.name;
}

const auto kList = WhereMarkerRule::WhenTextHasNone;
const auto kDetail = WhereMarkerRule::WhenNoOrderingMarker;

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedByField,
    ::testing::Values(
        OrderingCase{"no marker: both markers appended", {"select * from t"}, "NOME", "", kList,
                     {"select * from t", W, O, "ORDER BY \"NOME\""}},
        OrderingCase{"second ordering replaces the first",
                     {"select * from t", W, O, "ORDER BY \"NOME\""}, "CODIGO", "", kList,
                     {"select * from t", W, O, "ORDER BY \"CODIGO\""}},
        OrderingCase{"filter kept before the new ordering",
                     {"select * from t", W, "WHERE  \"A\" = 1", O, "ORDER BY \"NOME\""}, "A", "DESC", kList,
                     {"select * from t", W, "WHERE  \"A\" = 1", O, "ORDER BY \"A\" DESC"}},
        OrderingCase{"list form: WHERE marker without ORDER BY marker is not repeated",
                     {"select * from t", W, "WHERE  \"A\" = 1"}, "A", "", kList,
                     {"select * from t", W, "WHERE  \"A\" = 1", O, "ORDER BY \"A\""}},
        OrderingCase{"detail form: the same text gets a second WHERE marker",
                     {"select * from t", W, "WHERE  \"A\" = 1"}, "A", "", kDetail,
                     {"select * from t", W, "WHERE  \"A\" = 1", W, O, "ORDER BY \"A\""}},
        OrderingCase{"detail form: an ORDER BY marker present adds no WHERE marker",
                     {"select * from t", O}, "A", "", kDetail, {"select * from t", O, "ORDER BY \"A\""}},
        OrderingCase{"marker on line 0 is not found, so the ordering is appended after it",
                     {O + " select * from t"}, "A", "ASC", kDetail,
                     {O + " select * from t", W, O, "ORDER BY \"A\" ASC"}},
        OrderingCase{"the last of two ORDER BY markers counts",
                     {"select * from t", O, "x", O, "ORDER BY \"B\""}, "A", "", kList,
                     {"select * from t", O, "x", W, O, "ORDER BY \"A\""}},
        OrderingCase{"quotes inside a field name are doubled", {"select 1 \"a\"\"b\" from dual"}, "a\"b", "",
                     kList, {"select 1 \"a\"\"b\" from dual", W, O, "ORDER BY \"a\"\"b\""}}));

TEST(ClauseMarkers, ReplaceFilterKeepsTheOrderingLast)
{
    const QStringList base{"select * from (", "select 1 a from dual", ")"};
    QStringList text = replaceFilter(base + QStringList{O, "ORDER BY \"A\""}, {"WHERE ", "  \"A\" = 1"});
    EXPECT_EQ(text, (base + QStringList{W, "WHERE ", "  \"A\" = 1", O, "ORDER BY \"A\""}));
    text = replaceFilter(text, {"WHERE ", "  \"A\" = 2"});
    EXPECT_EQ(text, (base + QStringList{W, "WHERE ", "  \"A\" = 2", O, "ORDER BY \"A\""}));
    EXPECT_EQ(replaceFilter(base, {"WHERE x"}), (base + QStringList{W, "WHERE x"}));
    EXPECT_EQ(replaceFilter(base + QStringList{W, "WHERE x"}, {}), (base + QStringList{W}));
}

TEST(ClauseMarkers, ReplaceOrderingDropsEverythingAfterItsMarker)
{
    const QStringList text{"select", W, "WHERE x", O, "ORDER BY \"A\"", "DESC"};
    EXPECT_EQ(replaceOrdering(text, {"ORDER BY \"B\""}), (QStringList{"select", W, "WHERE x", O, "ORDER BY \"B\""}));
    EXPECT_EQ(replaceOrdering({"select"}, {}), (QStringList{"select", O}));
}

TEST(ClauseMarkers, MarkerSharingItsLineIsFoundButNeverOnLineZero)
{
    EXPECT_EQ(lastMarkerLine({W, "x"}, W), 0);
    EXPECT_EQ(lastMarkerLine({"select", "x " + W + " y"}, W), 1);
    EXPECT_EQ(lastMarkerLine({}, W), 0);
}

// The rewrite against the engine: rows come back re-ordered, a filter and the
// query's parameter survive, and a bad column reaches the caller.
class OrderQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        login_.script(
            "create table cidade (codigo number, nome varchar2(30), uf varchar2(2));\n"
            "insert into cidade values (1, 'SANTOS', 'SP');\n"
            "insert into cidade values (2, 'CAMPINAS', 'SP');\n"
            "insert into cidade values (3, 'ARARAQUARA', 'SP');\n"
            "insert into cidade values (4, 'BAGE', 'RS');\n");
    }
    static QStringList names(platform::db::Query& q)
    {
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.fieldByName("NOME").asString();
        return result;
    }
    test_support::EngineLogin login_{QStringLiteral("CLAUSES_ENGINE"), QStringLiteral("TESTE")};
};

TEST_F(OrderQuery, ReordersTheSameRowsAndKeepsFilterAndParameters)
{
    platform::db::Query q(QStringLiteral("Data_Base"));
    q.setSql({"select * from (", "select codigo, nome, uf from cidade where uf = :uf", ")"});
    q.paramByName("uf").setValue(QStringLiteral("SP"));
    q.open();
    EXPECT_EQ(names(q), (QStringList{"SANTOS", "CAMPINAS", "ARARAQUARA"}));

    orderQueryByField(q, "NOME", {}, WhereMarkerRule::WhenTextHasNone);
    EXPECT_EQ(names(q), (QStringList{"ARARAQUARA", "CAMPINAS", "SANTOS"}));

    q.setSql(replaceFilter(q.sql(), {"WHERE ", "  \"CODIGO\" > 1"}));
    q.open();
    orderQueryByField(q, "NOME", "DESC", WhereMarkerRule::WhenTextHasNone);
    EXPECT_EQ(names(q), (QStringList{"CAMPINAS", "ARARAQUARA"}));
    EXPECT_EQ(q.sql().filter(O).size(), 1);
    EXPECT_EQ(q.sql().filter(W).size(), 1);
}

TEST_F(OrderQuery, UnknownColumnFailsWithTheNewTextKept)
{
    platform::db::Query q(QStringLiteral("Data_Base"));
    q.setSql({"select * from (", "select codigo, nome from cidade", ")"});
    q.open();
    EXPECT_THROW(orderQueryByField(q, "nome", {}, WhereMarkerRule::WhenTextHasNone), std::exception);
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.sql().last(), "ORDER BY \"nome\"");
}

} // namespace
