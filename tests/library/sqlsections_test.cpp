#include "library/sqlsections.h"

#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"abcabc", "b", "xx", "axxcaxxc"},
        {"abc", "", "x", "abc"},
        {"abc", "abc", "", ""},
        {"a:b::c", ":", "::", "a::b::::c"},
        {"xyz", "q", "r", "xyz"},
        {"", "a", "b", ""},
        {"aaaa", "a", "aa", "aaaaaaaa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.text, c.from, c.to), QString::fromUtf8(c.expected))
            << c.text << " / " << c.from << " -> " << c.to;
}

// A query text of the gauging list's kind: one optional section twice, with
// a parameter in each occurrence.
const QString kPlateFilter = QStringLiteral(
    "select * from t\n"
    "where 1 = 1\n"
    "/*F_PLACA(I)*/ and placa = :PLACA /*F_PLACA(F)*/\n"
    "union all\n"
    "select * from u where 1 = 1\n"
    "/*F_PLACA(I)*/ and placa = :PLACA and hora = '10::30' /*F_PLACA(F)*/\n"
    "and empresa = :EMPRESA");

TEST(AlternaSecoesSQL, SwitchingOffHidesEveryOccurrenceAndItsParameters)
{
    platform::db::Query query;
    query.setSqlText(kPlateFilter);
    ASSERT_NE(query.params().findParam(QStringLiteral("PLACA")), nullptr);

    AlternaSecoesSQL(query, {QStringLiteral("F_PLACA")}, false);

    const QString off = query.sqlText();
    EXPECT_EQ(off.count(QStringLiteral("/*F_PLACA(R)")), 2);
    EXPECT_EQ(off.count(QStringLiteral("F_PLACA(R)*/")), 2);
    EXPECT_FALSE(off.contains(QStringLiteral("(I)*/")));
    EXPECT_TRUE(off.contains(QStringLiteral("::PLACA")));
    EXPECT_TRUE(off.contains(QStringLiteral("'10::::30'")));
    EXPECT_EQ(query.params().findParam(QStringLiteral("PLACA")), nullptr);
    EXPECT_NE(query.params().findParam(QStringLiteral("EMPRESA")), nullptr);
}

TEST(AlternaSecoesSQL, OffThenOnRestoresTheTextExactly)
{
    platform::db::Query query;
    query.setSqlText(kPlateFilter);
    query.paramByName(QStringLiteral("EMPRESA")).setAsInteger(3);

    AlternaSecoesSQL(query, {QStringLiteral("F_PLACA")}, false);
    AlternaSecoesSQL(query, {QStringLiteral("F_PLACA")}, true);

    EXPECT_EQ(query.sqlText(), kPlateFilter);
    EXPECT_NE(query.params().findParam(QStringLiteral("PLACA")), nullptr);
    // A parameter outside the section keeps its value through the rewrites.
    EXPECT_EQ(query.paramByName(QStringLiteral("EMPRESA")).asInteger(), 3);
}

TEST(AlternaSecoesSQL, SwitchingToTheCurrentFormOrAnUnknownNameChangesNothing)
{
    platform::db::Query query;
    query.setSqlText(kPlateFilter);
    AlternaSecoesSQL(query, {QStringLiteral("F_PLACA"), QStringLiteral("F_NAO_EXISTE")}, true);
    EXPECT_EQ(query.sqlText(), kPlateFilter);
}

TEST(AlternaSecoesSQL, SeveralNamesInOneCall)
{
    platform::db::Query query;
    query.setSqlText(QStringLiteral("select 1 from dual where 1=1\n"
                                    "/*A_X(I)*/ and x = :X /*A_X(F)*/\n"
                                    "/*B_Y(I)*/ and y = :Y /*B_Y(F)*/"));
    AlternaSecoesSQL(query, {QStringLiteral("A_X"), QStringLiteral("B_Y")}, false);
    EXPECT_EQ(query.params().count(), 0);
    AlternaSecoesSQL(query, {QStringLiteral("B_Y")}, true);
    EXPECT_EQ(query.params().findParam(QStringLiteral("X")), nullptr);
    EXPECT_NE(query.params().findParam(QStringLiteral("Y")), nullptr);
}

TEST(AlternaSecoesSQL, EndMarkerBeforeStartMarkerEnds)
{
    platform::db::Query query;
    const QString text = QStringLiteral("select 1 from dual /*S(F)*/ x /*S(I)*/");
    query.setSqlText(text);
    AlternaSecoesSQL(query, {QStringLiteral("S")}, false);
    EXPECT_EQ(query.sqlText(), text);
}

}  // namespace
