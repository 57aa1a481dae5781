// Joins wider than SQLite plans (64 tables): lookups that match one row at
// most are read another way and give the rows of the join; where one row is
// not certain the join stays as written and the statement fails loudly.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

const QString kTooWide = QStringLiteral("ORA-00600: internal error code, arguments: [oradb], [at most 64 tables in a join]");

class WideJoinTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE BASE (ID NUMBER(4) PRIMARY KEY, K NUMBER(4), T VARCHAR2(10));\n"
            "CREATE TABLE LOOK (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(20), PAIS NUMBER(4));\n"
            "CREATE TABLE PAIS (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(20));\n"
            "CREATE TABLE LOOKT (CODIGO VARCHAR2(4) PRIMARY KEY, NOME VARCHAR2(20));\n"
            "CREATE TABLE PAR (A NUMBER(4), B NUMBER(4), NOME VARCHAR2(20), PRIMARY KEY (A, B));\n"
            "CREATE VIEW VLOOK AS SELECT A.ID, A.NOME FROM LOOK A, LOOK B, LOOK C WHERE B.ID = A.ID AND C.ID = A.ID;\n"
            "INSERT INTO BASE VALUES (1, 1, 'um');\n"
            "INSERT INTO BASE VALUES (2, 99, 'x');\n"
            "INSERT INTO BASE VALUES (3, NULL, NULL);\n"
            "INSERT INTO LOOK VALUES (1, 'um', 55);\n"
            "INSERT INTO LOOK VALUES (2, 'dois', NULL);\n"
            "INSERT INTO PAIS VALUES (55, 'Brasil');\n"
            "INSERT INTO LOOKT VALUES ('1', 'texto um');\n"
            "INSERT INTO LOOKT VALUES ('01', 'texto zero um');\n"
            "INSERT INTO PAR VALUES (1, 1, 'par um');\n"
            "INSERT INTO PAR VALUES (1, 2, 'par dois');\n"));
    }

    // SELECT `items` over BASE B and `lookups` aliases L1.. of LOOK, each
    // outer-joined on its key to B.K, with `more` tables and conditions.
    static QString wide(const QString& items, int lookups, const QString& moreTables = {}, const QString& moreWhere = {},
                        const QString& orderBy = QStringLiteral("B.ID"))
    {
        QString sql = QStringLiteral("SELECT ") + items + QStringLiteral(" FROM BASE B") + moreTables;
        for (int i = 1; i <= lookups; ++i)
            sql += QStringLiteral(", LOOK L%1").arg(i);
        sql += QStringLiteral(" WHERE B.ID > 0") + moreWhere;
        for (int i = 1; i <= lookups; ++i)
            sql += QStringLiteral(" AND L%1.ID(+) = B.K").arg(i);
        return sql + QStringLiteral(" ORDER BY ") + orderBy;
    }
};

TEST_F(WideJoinTest, LookupsPastTheLimitGiveTheRowsOfTheJoin)
{
    const struct {
        const char* what;
        QString sql;
        QStringList expected;
    } cases[] = {
        {"first and last lookup", wide(QStringLiteral("B.ID, L1.NOME, L70.NOME"), 70),
         {QStringLiteral("1|um|um"), QStringLiteral("2|<null>|<null>"), QStringLiteral("3|<null>|<null>")}},
        {"in expressions, sorted by a lookup", wide(QStringLiteral("B.ID, NVL(L2.NOME, 'sem') || '/' || L3.ID"), 70, {}, {},
                                                    QStringLiteral("L70.NOME DESC, B.ID")),
         {QStringLiteral("2|sem/"), QStringLiteral("3|sem/"), QStringLiteral("1|um/1")}},
        {"a constant condition narrows the match",
         wide(QStringLiteral("B.ID, L1.NOME, L70.NOME"), 70, {}, QStringLiteral(" AND L70.NOME(+) = 'outro'")),
         {QStringLiteral("1|um|<null>"), QStringLiteral("2|<null>|<null>"), QStringLiteral("3|<null>|<null>")}},
        {"a lookup filtered in WHERE", wide(QStringLiteral("B.ID, L2.NOME"), 70, {}, QStringLiteral(" AND L1.NOME IS NULL")),
         {QStringLiteral("2|<null>"), QStringLiteral("3|<null>")}},
        {"a lookup of a lookup", wide(QStringLiteral("B.ID, P.NOME, L1.NOME"), 70, QStringLiteral(", PAIS P"),
                                      QStringLiteral(" AND P.ID(+) = L1.PAIS")),
         {QStringLiteral("1|Brasil|um"), QStringLiteral("2|<null>|<null>"), QStringLiteral("3|<null>|<null>")}},
        {"all columns of a lookup and its ROWID", wide(QStringLiteral("L69.*, NVL2(L70.ROWID, 'tem', 'nada')"), 70),
         {QStringLiteral("1|um|55|tem"), QStringLiteral("<null>|<null>|<null>|nada"), QStringLiteral("<null>|<null>|<null>|nada")}},
        {"inside an inline view, as the list wraps it",
         QStringLiteral("SELECT X.ID, X.N FROM (") + wide(QStringLiteral("B.ID, L70.NOME N"), 70) + QStringLiteral(") X WHERE X.ID < 3"),
         {QStringLiteral("1|um"), QStringLiteral("2|<null>")}},
        {"beside a view whose tables SQLite flattens into the join",
         wide(QStringLiteral("B.ID, V.NOME, L62.NOME"), 62, QStringLiteral(", VLOOK V"), QStringLiteral(" AND V.ID = B.K")),
         {QStringLiteral("1|um|um")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.sql), c.expected) << c.what;
}

// Each of these joins could give a row more than once or compares its key
// converted: read another way it would silently differ, so it stays joined
// and a join past the limit fails.
TEST_F(WideJoinTest, JoinsThatMayMatchSeveralRowsStayJoinedAndFailPastTheLimit)
{
    const struct {
        const char* what;
        const char* table;
        const char* column;
        const char* value;
    } cases[] = {
        {"a column that is no key", "LOOK", "NOME", "B.T"},
        {"a text key compared as a number", "LOOKT", "CODIGO", "B.K"},
        {"part of a composite key", "PAR", "A", "B.K"},
        {"a view", "VLOOK", "ID", "B.K"},
    };
    for (const auto& c : cases) {
        QString sql = QStringLiteral("SELECT B.ID FROM BASE B");
        QString where = QStringLiteral(" WHERE B.ID > 0");
        for (int i = 1; i <= 65; ++i) {
            sql += QStringLiteral(", %1 X%2").arg(QLatin1String(c.table)).arg(i);
            where += QStringLiteral(" AND X%1.%2(+) = %3").arg(i).arg(QLatin1String(c.column), QLatin1String(c.value));
        }
        EXPECT_EQ(errorOf(sql + where), kTooWide) << c.what;
    }
    // One key fully equated makes the same kind of join readable again.
    EXPECT_EQ(lines(wide(QStringLiteral("B.ID, R.NOME"), 70, QStringLiteral(", PAR R"), QStringLiteral(" AND R.A(+) = B.K AND R.B(+) = 2"))),
              (QStringList{QStringLiteral("1|par dois"), QStringLiteral("2|<null>"), QStringLiteral("3|<null>")}));
}

}  // namespace
}  // namespace platform::oradb::test
