// (+) outer joins: turned into LEFT JOINs in an order where every join
// condition uses tables already joined; refused where Oracle refuses them.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

class OuterJoinTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE TARIFA (ID NUMBER(4), CODIGO_BANCO NUMBER(4), CODIGO_EMPRESA NUMBER(4));\n"
            "CREATE TABLE BANCO (CODIGO_BANCO NUMBER(4), NOME VARCHAR2(20), CODIGO_PAIS NUMBER(4));\n"
            "CREATE TABLE PAIS (CODIGO_PAIS NUMBER(4), NOME VARCHAR2(20));\n"
            "INSERT INTO TARIFA VALUES (1, 10, 1);\n"
            "INSERT INTO TARIFA VALUES (2, 99, 1);\n"
            "INSERT INTO TARIFA VALUES (3, NULL, 1);\n"
            "INSERT INTO TARIFA VALUES (4, 10, 2);\n"
            "INSERT INTO BANCO VALUES (10, 'Banco Dez', 55);\n"
            "INSERT INTO PAIS VALUES (55, 'Brasil');\n"));
    }
};

TEST_F(OuterJoinTest, OptionalTablesJoinAfterTheTablesTheirConditionsUse)
{
    const struct {
        const char* sql;
        QStringList expected;
    } cases[] = {
        // As written in the withdrawal fee list: the optional table first.
        {"select T.ID, B.NOME from KORVA_VEN.BANCO B, KORVA_VEN.TARIFA T "
         "WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.CODIGO_EMPRESA = 1 ORDER BY T.ID",
         {QStringLiteral("1|Banco Dez"), QStringLiteral("2|<null>"), QStringLiteral("3|<null>")}},
        // A chain: PAIS hangs on BANCO, which hangs on TARIFA; written backwards.
        {"SELECT T.ID, P.NOME FROM PAIS P, BANCO B, TARIFA T WHERE P.CODIGO_PAIS(+) = B.CODIGO_PAIS "
         "AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.CODIGO_EMPRESA = 1 ORDER BY T.ID",
         {QStringLiteral("1|Brasil"), QStringLiteral("2|<null>"), QStringLiteral("3|<null>")}},
        // A constant condition on the optional table stays in its join.
        {"SELECT T.ID, B.NOME FROM TARIFA T, BANCO B WHERE T.CODIGO_BANCO = B.CODIGO_BANCO(+) "
         "AND B.NOME(+) = 'Outro' AND T.ID < 3 ORDER BY T.ID",
         {QStringLiteral("1|<null>"), QStringLiteral("2|<null>")}},
        // Without (+) the join is inner.
        {"SELECT T.ID FROM TARIFA T, BANCO B WHERE T.CODIGO_BANCO = B.CODIGO_BANCO ORDER BY T.ID",
         {QStringLiteral("1"), QStringLiteral("4")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST_F(OuterJoinTest, RefusesWhatOracleRefuses)
{
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SELECT T.ID FROM TARIFA T, BANCO B WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO OR T.ID = 1",
         "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
        {"SELECT T.ID FROM TARIFA T, BANCO B WHERE B.CODIGO_BANCO(+) IN (T.CODIGO_BANCO, 1)",
         "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
        {"SELECT T.ID FROM TARIFA T, BANCO B WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.ID(+) = B.CODIGO_PAIS",
         "ORA-01416: two tables cannot be outer-joined to each other"},
        {"SELECT T.ID FROM TARIFA T, BANCO B, PAIS P WHERE B.CODIGO_BANCO(+) = P.CODIGO_PAIS(+)",
         "ORA-01468: a predicate may reference only one outer-joined table"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.error)) << c.sql;
}

}  // namespace
}  // namespace platform::oradb::test
