// "SELECT * FROM (query)" with nothing around it runs as the wrapped query
// itself: the same rows, order, names and types, and its parameters.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

class WrappedQueryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30), QUANDO DATE);\n"
                              "CREATE TABLE KORVA.U (ID NUMBER(4), VALOR NUMBER(8,2));\n"
                              "INSERT INTO KORVA.T VALUES (1, 'um', TO_DATE('02/01/2024', 'DD/MM/YYYY'));\n"
                              "INSERT INTO KORVA.T VALUES (2, 'dois', NULL);\n"
                              "INSERT INTO KORVA.T VALUES (3, NULL, NULL);\n"
                              "INSERT INTO KORVA.U VALUES (1, 10.5);\n"));
    }
};

TEST_F(WrappedQueryTest, RunsAsTheQueryItWraps)
{
    const struct {
        const char* wrapper;  // %1: the wrapped query
        const char* inner;
        QVector<QVariant> values;
    } cases[] = {
        {"select * from(%1)", "SELECT ID, NOME FROM KORVA.T ORDER BY NOME DESC", {}},
        {"SELECT * FROM (%1) Q", "SELECT T.ID, U.VALOR FROM KORVA.T T, KORVA.U U WHERE U.ID(+) = T.ID ORDER BY T.ID DESC", {}},
        {"SELECT Q.* FROM (%1) Q", "SELECT ID, QUANDO, NVL(NOME, ?) N FROM KORVA.T WHERE ID >= ? ORDER BY 1", {QStringLiteral("-"), 2}},
        {"SELECT * FROM (%1)", "SELECT NOME FROM KORVA.T WHERE ID = 1 UNION ALL SELECT 'x' FROM DUAL ORDER BY 1", {}},
        {"SELECT * FROM (SELECT * FROM (%1))", "SELECT COUNT(*) QTD, MAX(QUANDO) FROM KORVA.T", {}},
    };
    for (const auto& c : cases) {
        const QString inner = QString::fromUtf8(c.inner);
        const QString wrapped = QString::fromUtf8(c.wrapper).arg(inner);
        SCOPED_TRACE(wrapped.toStdString());
        EXPECT_EQ(lines(wrapped, c.values), lines(inner, c.values));
        const auto outer = connection->translation(wrapped);
        const auto alone = connection->translation(inner);
        EXPECT_EQ(outer->sql, alone->sql);
        ASSERT_EQ(outer->columns.size(), alone->columns.size());
        for (int i = 0; i < alone->columns.size(); ++i) {
            EXPECT_EQ(outer->columns[i].name, alone->columns[i].name);
            EXPECT_EQ(outer->columns[i].type, alone->columns[i].type);
        }
        EXPECT_EQ(outer->paramCount, alone->paramCount);
    }
}

TEST_F(WrappedQueryTest, AnythingAroundTheSubQueryKeepsTheOuterQuery)
{
    const struct {
        const char* sql;
        const char* rows;
    } cases[] = {
        {"SELECT * FROM (SELECT ID, NOME FROM KORVA.T) WHERE ID > 1 ORDER BY ID DESC", "3|<null>;2|dois"},
        {"SELECT ID FROM (SELECT ID, NOME FROM KORVA.T ORDER BY ID DESC)", "3;2;1"},
        {"SELECT DISTINCT * FROM (SELECT ID FROM KORVA.U UNION ALL SELECT ID FROM KORVA.U)", "1"},
        {"SELECT * FROM (SELECT ID FROM KORVA.T WHERE ID = 1) A, KORVA.U B WHERE B.ID = A.ID", "1|1|10.5"},
        {"SELECT COUNT(*) FROM (SELECT * FROM KORVA.T)", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(lines(QString::fromUtf8(c.sql)).join(QLatin1Char(';')), QString::fromUtf8(c.rows));
    }
}

}  // namespace
}  // namespace platform::oradb::test
