// Oracle's meaning of the constructs the translator decides, with Oracle's results.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

struct Case {
    const char* sql;
    const char* expected;
};

class SemanticsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE CODIGOS (ID NUMBER(4) PRIMARY KEY, CODIGO VARCHAR2(10), VALOR NUMBER);\n"
            "INSERT INTO CODIGOS VALUES (1, '010', 2);\n"
            "INSERT INTO CODIGOS VALUES (2, '9', NULL);\n"
            "INSERT INTO CODIGOS VALUES (3, NULL, 1);\n"
            "CREATE TABLE EVENTOS (ID NUMBER(4), DATA DATE);\n"
            "INSERT INTO EVENTOS VALUES (1, TO_DATE('15/01/2024', 'DD/MM/YYYY'));\n"
            "INSERT INTO EVENTOS VALUES (2, TO_DATE('10/02/2024', 'DD/MM/YYYY'));\n"
            "INSERT INTO EVENTOS VALUES (3, TO_DATE('29/02/2024 12:00', 'DD/MM/YYYY HH24:MI'));\n"
            "INSERT INTO EVENTOS VALUES (4, TO_DATE('01/03/2024', 'DD/MM/YYYY'));\n"));
    }
};

TEST_F(SemanticsTest, ExpressionsGiveOraclesResults)
{
    const Case cases[] = {
        // The empty string is NULL.
        {"SELECT NVL('', 'was null') FROM DUAL", "was null"},
        {"SELECT CASE WHEN '' IS NULL THEN 'yes' ELSE 'no' END FROM DUAL", "yes"},
        {"SELECT COUNT(*) FROM DUAL WHERE '' = ''", "0"},
        // || ignores NULL and binds looser than arithmetic.
        {"SELECT 'Total: '||2*3 FROM DUAL", "Total: 6"},
        {"SELECT 'a'||NULL||'b' FROM DUAL", "ab"},
        {"SELECT 2||3+1 FROM DUAL", "24"},
        // DECODE: NULL matches NULL, the first match wins, compared as the first search's type.
        {"SELECT DECODE(NULL, NULL, 'match', 'no match') FROM DUAL", "match"},
        {"SELECT DECODE(2, 1, 'one', 2, 'two', 2, 'again', 'other') FROM DUAL", "two"},
        {"SELECT DECODE(3, 1, 'one', 'other') FROM DUAL", "other"},
        {"SELECT DECODE(3, 1, 'one') FROM DUAL", "<null>"},
        {"SELECT DECODE('05', 5, 'numeric') FROM DUAL", "numeric"},
        {"SELECT DECODE(1, 1, NULL, 5) FROM DUAL", "<null>"},
        // NVL, NVL2, COALESCE.
        {"SELECT NVL(NULL, 0) + 1 FROM DUAL", "1"},
        {"SELECT NVL2(NULL, 'a', 'b')||NVL2(1, 'a', 'b') FROM DUAL", "ba"},
        {"SELECT COALESCE(NULL, '', 'c') FROM DUAL", "c"},
        // A number compared with a text converts the text.
        {"SELECT COUNT(*) FROM DUAL WHERE '10' > 9", "1"},
        {"SELECT ID FROM CODIGOS WHERE CODIGO = 10", "1"},
        {"SELECT COUNT(*) FROM CODIGOS WHERE CODIGO IN (9, 10)", "2"},
        // Division gives decimals.
        {"SELECT 7/2 FROM DUAL", "3.5"},
        {"SELECT 1/4 + 1/4 FROM DUAL", "0.5"},
        // LIKE is case-sensitive and honours ESCAPE.
        {"SELECT COUNT(*) FROM DUAL WHERE 'Abc' LIKE 'a%'", "0"},
        {"SELECT COUNT(*) FROM DUAL WHERE '10%' LIKE '10\\%' ESCAPE '\\'", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE '105' LIKE '10\\%' ESCAPE '\\'", "0"},
        // Dates: + n and - n add days with fractions, date - date gives days.
        {"SELECT TO_CHAR(TO_DATE('31/12/2023', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY') FROM DUAL", "01/01/2024"},
        {"SELECT TO_CHAR(TO_DATE('01/01/2024', 'DD/MM/YYYY') + 0.5, 'DD/MM/YYYY HH24:MI') FROM DUAL", "01/01/2024 12:00"},
        {"SELECT TO_CHAR(TO_DATE('01/03/2024', 'DD/MM/YYYY') - 1, 'DD/MM/YYYY') FROM DUAL", "29/02/2024"},
        {"SELECT TO_DATE('10/03/2024', 'DD/MM/YYYY') - TO_DATE('01/03/2024 12:00', 'DD/MM/YYYY HH24:MI') FROM DUAL", "8.5"},
        {"SELECT COUNT(*) FROM EVENTOS WHERE DATA BETWEEN TO_DATE('01/02/2024', 'DD/MM/YYYY') "
         "AND TO_DATE('29/02/2024', 'DD/MM/YYYY')", "1"},
        {"SELECT COUNT(*) FROM EVENTOS WHERE DATA > TO_DATE('29/02/2024', 'DD/MM/YYYY')", "2"},
        {"SELECT COUNT(*) FROM EVENTOS WHERE TRUNC(DATA) = TO_DATE('29/02/2024', 'DD/MM/YYYY')", "1"},
        {"SELECT MAX(DATA) - MIN(DATA) FROM EVENTOS", "46"},
        // Set operators run left to right; MINUS removes.
        {"SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL MINUS SELECT 2 FROM DUAL", "1"},
        // Sub-queries, EXISTS, CASE with an operand.
        {"SELECT COUNT(*) FROM CODIGOS C WHERE EXISTS (SELECT 1 FROM EVENTOS E WHERE E.ID = C.ID + 3)", "1"},
        {"SELECT (SELECT MAX(ID) FROM CODIGOS) FROM DUAL", "3"},
        {"SELECT CASE 2 WHEN 1 THEN 'one' WHEN 2 THEN 'two' END FROM DUAL", "two"},
        // A bare table name serves as its alias; schema-qualified column references.
        {"SELECT CODIGOS.CODIGO FROM KORVA_VEN.CODIGOS WHERE CODIGOS.ID = 1", "010"},
        {"SELECT KORVA_VEN.CODIGOS.ID FROM KORVA_VEN.CODIGOS WHERE ID = 2", "2"},
        // A number IN a sub-query of texts compares as numbers, as = does.
        {"SELECT COUNT(*) FROM DUAL WHERE 10 IN (SELECT CODIGO FROM CODIGOS)", "1"},
        {"SELECT COUNT(*) FROM CODIGOS WHERE 10 NOT IN (SELECT CODIGO FROM CODIGOS WHERE CODIGO IS NOT NULL)", "0"},
        // A scalar sub-query of one row or none, correlated.
        {"SELECT (SELECT C.CODIGO FROM CODIGOS C WHERE C.ID = E.ID) FROM EVENTOS E WHERE E.ID = 1", "010"},
        {"SELECT NVL((SELECT C.CODIGO FROM CODIGOS C WHERE C.ID = E.ID), 'none') FROM EVENTOS E WHERE E.ID = 4", "none"},
        // Chains of one operator level run left to right.
        {"SELECT 10 - 2 - 3 + 1 FROM DUAL", "6"},
        {"SELECT 10 - (2 - 3) FROM DUAL", "11"},
        {"SELECT 2 * 3 / 4 * 2 FROM DUAL", "3"},
        {"SELECT 1 + 2 * 3 - 4 / 2 FROM DUAL", "5"},
        {"SELECT TO_CHAR(TO_DATE('01/03/2024', 'DD/MM/YYYY') + 1 - 0.5, 'DD/MM HH24') FROM DUAL", "01/03 12"},
        {"SELECT TO_CHAR(1 + 2 + TO_DATE('01/03/2024', 'DD/MM/YYYY'), 'DD/MM') FROM DUAL", "04/03"},
        {"SELECT COUNT(*) FROM CODIGOS WHERE ID = 1 OR ID = 2 OR VALOR = 1 AND ID = 3", "3"},
        // Grouped queries Oracle accepts: expressions of the groups, aggregates, constants, outer columns.
        {"SELECT MAX(CNT) FROM (SELECT NVL(CODIGO, 'x') K, COUNT(*) CNT FROM CODIGOS GROUP BY NVL(CODIGO, 'x'))", "1"},
        {"SELECT SUM(ID + 1) FROM CODIGOS GROUP BY VALOR HAVING VALOR > 1", "2"},
        {"SELECT ID * 10 + MAX(VALOR) FROM CODIGOS WHERE ID = 1 GROUP BY ID", "12"},
        {"SELECT 'n=' || COUNT(*) FROM CODIGOS", "n=3"},
        {"SELECT (SELECT E.ID + COUNT(*) FROM CODIGOS C WHERE C.ID <= E.ID) FROM EVENTOS E WHERE E.ID = 2", "4"},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT CODIGO FROM CODIGOS ORDER BY CODIGO)", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(SemanticsTest, CharComparesBlankPaddedWithLiteralsAndOtherChars)
{
    script(QStringLiteral("CREATE TABLE SIGLAS (ID NUMBER(2), SIGLA CHAR(4), CURTA CHAR(2), NOME VARCHAR2(4));\n"
                          "INSERT INTO SIGLAS VALUES (1, 'SP', 'SP', 'SP');\n"
                          "INSERT INTO SIGLAS VALUES (2, 'RJ', 'MG', 'RJ  ');\n"));
    const Case cases[] = {
        {"SELECT ID FROM SIGLAS WHERE SIGLA = 'SP'", "1"},
        {"SELECT ID FROM SIGLAS WHERE 'SP ' = SIGLA", "1"},
        {"SELECT ID FROM SIGLAS WHERE SIGLA = 'SP      '", "1"},
        {"SELECT COUNT(*) FROM SIGLAS WHERE SIGLA = 'SP  X'", "0"},
        {"SELECT ID FROM SIGLAS WHERE SIGLA IN ('XX', 'RJ')", "2"},
        {"SELECT ID FROM SIGLAS WHERE SIGLA BETWEEN 'S' AND 'SP'", "1"},
        {"SELECT ID FROM SIGLAS WHERE SIGLA > 'RJ'", "1"},
        {"SELECT DECODE(CASE SIGLA WHEN 'SP' THEN 1 END, 1, 'yes', 'no') FROM SIGLAS WHERE ID = 1", "yes"},
        {"SELECT ID FROM SIGLAS WHERE SIGLA = CURTA", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'RJ' IN (SELECT SIGLA FROM SIGLAS)", "1"},
        // A VARCHAR2 keeps its blanks: no padding against it ('SP  ' is not 'SP', 'RJ  ' is 'RJ  ').
        {"SELECT ID FROM SIGLAS WHERE SIGLA = NOME", "2"},
        {"SELECT ID FROM SIGLAS WHERE NOME = 'RJ  '", "2"},
        {"SELECT COUNT(*) FROM SIGLAS WHERE NOME = 'RJ'", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(SemanticsTest, RefusesWhatOracleRefusesInsteadOfGuessing)
{
    const Case cases[] = {
        {"SELECT CASE WHEN ID = 1 THEN 1 ELSE 'a' END FROM CODIGOS", "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        {"SELECT CASE WHEN ID = 1 THEN DATA ELSE 1 END FROM EVENTOS", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"SELECT NVL(DATA, 0) FROM EVENTOS", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"SELECT DECODE(ID, 1, DATA, 5) FROM EVENTOS", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"SELECT (SELECT CODIGO FROM CODIGOS) FROM DUAL", "ORA-01427: single-row subquery returns more than one row"},
        {"SELECT ID FROM EVENTOS E WHERE DATA > (SELECT DATA FROM EVENTOS WHERE ID > E.ID)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"UPDATE CODIGOS C SET VALOR = (SELECT ID FROM EVENTOS E WHERE E.ID >= C.ID)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"SELECT COUNT(*) FROM CODIGOS WHERE COUNT(*) > 1", "ORA-00934: group function is not allowed here"},
        {"SELECT ID FROM CODIGOS GROUP BY MAX(ID)", "ORA-00934: group function is not allowed here"},
        // A column outside the grouping: SQLite would pick any row's value.
        {"SELECT CODIGO, COUNT(*) FROM CODIGOS GROUP BY ID", "ORA-00979: not a GROUP BY expression"},
        {"SELECT NVL(CODIGO, VALOR) FROM CODIGOS GROUP BY CODIGO", "ORA-00979: not a GROUP BY expression"},
        {"SELECT * FROM CODIGOS GROUP BY ID, CODIGO", "ORA-00979: not a GROUP BY expression"},
        {"SELECT ID FROM CODIGOS GROUP BY CODIGO HAVING VALOR > 1", "ORA-00979: not a GROUP BY expression"},
        {"SELECT ID, MAX(VALOR) FROM CODIGOS", "ORA-00937: not a single-group group function"},
        {"SELECT DISTINCT CODIGO FROM CODIGOS ORDER BY VALOR", "ORA-01791: not a SELECTed expression"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
    // The failed UPDATE changed nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VALOR) FROM CODIGOS")), QStringLiteral("3"));
}

TEST_F(SemanticsTest, NullsSortLastAscendingAndFirstDescending)
{
    const struct {
        const char* order;
        const char* ids;
    } cases[] = {
        {"VALOR", "3,1,2"},
        {"VALOR DESC", "2,1,3"},
        {"VALOR NULLS FIRST", "2,3,1"},
        {"VALOR DESC NULLS LAST", "1,3,2"},
        {"CODIGO", "1,2,3"},
    };
    for (const auto& c : cases) {
        QStringList ids;
        for (const auto& r : rows(QStringLiteral("SELECT ID FROM CODIGOS ORDER BY %1").arg(QLatin1String(c.order))))
            ids << r[0];
        EXPECT_EQ(ids.join(QLatin1Char(',')), QLatin1String(c.ids)) << c.order;
    }
}

TEST_F(SemanticsTest, BoundParametersKeepOraclesMeaning)
{
    // An empty string bound is NULL.
    exec(QStringLiteral("INSERT INTO CODIGOS (ID, CODIGO) VALUES (?, ?)"), {4, QString()});
    exec(QStringLiteral("INSERT INTO CODIGOS (ID, CODIGO) VALUES (?, ?)"), {5, QStringLiteral("")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CODIGOS WHERE CODIGO IS NULL")), QStringLiteral("3"));
    // A text bound against a number column compares as a number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM CODIGOS WHERE VALOR = ?"), {QStringLiteral("2")}), QStringLiteral("1"));
    // One parameter used twice (the dataset layer hands one value per occurrence).
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CODIGOS WHERE ID = DECODE(?, 0, ID, ?)"), {0, 0}), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CODIGOS WHERE ID = DECODE(?, 0, ID, ?)"), {2, 2}), QStringLiteral("1"));
    // A date-time bound compares with a DATE column; a text is read with the session's format.
    const QDateTime feb10(QDate(2024, 2, 10), QTime(0, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM EVENTOS WHERE DATA = ?"), {feb10}), QStringLiteral("2"));
    connection->session().dateFormat = QStringLiteral("DD/MM/YYYY");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM EVENTOS WHERE DATA = ?"), {QStringLiteral("15/01/2024")}), QStringLiteral("1"));
    EXPECT_EQ(errorOf(QStringLiteral("SELECT ID FROM EVENTOS WHERE ID = ?")), QStringLiteral("ORA-01008: not all variables bound"));
}

TEST_F(SemanticsTest, SysdateHoldsForTheWholeStatement)
{
    // Each row's SYSDATE within one statement is the same, in whole seconds.
    const auto r = rows(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'SSSSS'), (SYSDATE - TRUNC(SYSDATE)) * 86400 FROM CODIGOS"));
    ASSERT_EQ(r.size(), 3u);
    for (const auto& row : r) {
        EXPECT_EQ(row, r[0]);
        EXPECT_NEAR(row[1].toDouble(), std::round(row[1].toDouble()), 1e-6);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER FROM DUAL")), QStringLiteral("KORVA_VEN"));
}

TEST_F(SemanticsTest, RowidIsAStringThatFindsTheRowAgain)
{
    const QString rowid = scalar(QStringLiteral("SELECT ROWID FROM CODIGOS WHERE ID = 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT C.ID FROM CODIGOS C WHERE C.ROWID = ?"), {rowid}), QStringLiteral("2"));
    EXPECT_EQ(exec(QStringLiteral("UPDATE CODIGOS SET VALOR = 5 WHERE ROWID = ?"), {rowid}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM CODIGOS WHERE ID = 2")), QStringLiteral("5"));
}

TEST_F(SemanticsTest, DmlConvertsAndRoundsToTheColumnsType)
{
    script(QStringLiteral("CREATE TABLE VALORES (N NUMBER(6,2), I NUMBER(4), T VARCHAR2(5), C CHAR(3), D DATE)"));
    exec(QStringLiteral("INSERT INTO VALORES (N, I, T, C, D) VALUES ('1.005', 2.5, 12, 'a', '05-JAN-24')"));
    EXPECT_EQ(lines(QStringLiteral("SELECT N, I, T, C, TO_CHAR(D, 'DD/MM/YYYY') FROM VALORES")),
              QStringList{QStringLiteral("1.01|3|12|a  |05/01/2024")});
    exec(QStringLiteral("UPDATE VALORES SET N = N * -1.111, I = -2.5"));
    EXPECT_EQ(lines(QStringLiteral("SELECT N, I FROM VALORES")), QStringList{QStringLiteral("-1.12|-3")});
    // DELETE without FROM.
    EXPECT_EQ(exec(QStringLiteral("delete valores where i = -3")), 1);
}

}  // namespace
}  // namespace platform::oradb::test
