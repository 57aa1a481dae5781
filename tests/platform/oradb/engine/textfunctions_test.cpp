// Text literals as Oracle compares them, and TRANSLATE and NULLIF with
// Oracle's NULL rules and errors.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

struct Case {
    const char* sql;
    const char* expected;
};

class TextSemanticsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral("CREATE TABLE NOMES (ID NUMBER(2), NOME VARCHAR2(5), VALOR NUMBER, DATA DATE);\n"
                              "INSERT INTO NOMES VALUES (1, 'a ', 10, DATE '2024-01-05');\n"
                              "INSERT INTO NOMES VALUES (2, 'a', NULL, NULL);\n"));
    }

    void expectAll(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            const QString sql = QString::fromUtf8(c.sql);
            const QString error = errorOf(sql);
            EXPECT_EQ((error.isEmpty() ? scalar(sql) : error).toStdString(), c.expected) << c.sql;
        }
    }
};

// Two literals are both CHAR: trailing blanks do not count between them. A
// VARCHAR2 holding 'a ' keeps its blank.
TEST_F(TextSemanticsTest, LiteralsCompareBlankPaddedAndVarchar2KeepsItsBlanks)
{
    expectAll({
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' = 'a'", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a' = 'a   '", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' <> 'a'", "0"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' < 'a'", "0"},
        {"SELECT COUNT(*) FROM DUAL WHERE ' a' = 'a'", "0"},
        {"SELECT COUNT(*) FROM DUAL WHERE ' ' = '  '", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' IN ('b', 'a')", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' BETWEEN 'a' AND 'a'", "1"},
        {"SELECT CASE 'a ' WHEN 'a' THEN 'same' ELSE 'differs' END FROM DUAL", "same"},
        {"SELECT DECODE('a ', 'a', 'same', 'differs') FROM DUAL", "same"},
        {"SELECT ID FROM NOMES WHERE NOME = 'a'", "2"},
        {"SELECT ID FROM NOMES WHERE NOME = 'a '", "1"},
        {"SELECT COUNT(*) FROM NOMES WHERE NOME IN ('a ')", "1"},
        {"SELECT LENGTH(NOME) FROM NOMES WHERE ID = 1", "2"},
    });
}

TEST_F(TextSemanticsTest, TranslateMapsDropsAndGivesNullAsOracle)
{
    expectAll({
        {"SELECT TRANSLATE('12.345,67', '.,', ',.') FROM DUAL", "12,345.67"},
        // Characters without a counterpart in the third argument go.
        {"SELECT TRANSLATE('(11) 9876-5432', '0()- ', '0') FROM DUAL", "1198765432"},
        {"SELECT TRANSLATE('São Paulo', 'ãá', 'aa') FROM DUAL", "Sao Paulo"},
        {"SELECT TRANSLATE('abc', 'abc', 'x') FROM DUAL", "x"},
        {"SELECT '[' || TRANSLATE('ab', 'ab', ' ') || ']' FROM DUAL", "[ ]"},
        // The first place of a repeated character counts.
        {"SELECT TRANSLATE('aaa', 'aa', 'xy') FROM DUAL", "xxx"},
        {"SELECT TRANSLATE(NOME, 'a ', 'b') FROM NOMES WHERE ID = 1", "b"},
        {"SELECT TRANSLATE(12345, '135', 'x') FROM DUAL", "x24"},
        // Nothing left, or a NULL (the empty string too) anywhere: NULL.
        {"SELECT NVL(TRANSLATE('b', 'ab', 'x'), 'null') FROM DUAL", "null"},
        {"SELECT NVL(TRANSLATE('abc', 'abc', ''), 'null') FROM DUAL", "null"},
        {"SELECT NVL(TRANSLATE(NULL, 'a', 'b'), 'null') FROM DUAL", "null"},
        {"SELECT NVL(TRANSLATE('a', NULL, 'b'), 'null') FROM DUAL", "null"},
        {"SELECT NVL(TRANSLATE('a', 'a', NULL), 'null') FROM DUAL", "null"},
        {"SELECT TRANSLATE('a', 'b') FROM DUAL", "ORA-00909: invalid number of arguments"},
    });
}

TEST_F(TextSemanticsTest, NullIfGivesNullOnEqualityAndRefusesMixedTypes)
{
    expectAll({
        {"SELECT NVL(TO_CHAR(NULLIF(1, 1)), 'null') FROM DUAL", "null"},
        {"SELECT NULLIF(1, 2) FROM DUAL", "1"},
        {"SELECT NULLIF(0.1 + 0.2, 0.3) FROM DUAL", "<null>"},
        {"SELECT NULLIF('a', 'b') FROM DUAL", "a"},
        {"SELECT NVL(NULLIF('a ', 'a'), 'null') FROM DUAL", "null"},  // two CHAR literals
        {"SELECT '[' || NULLIF('a ', 'b') || ']' FROM DUAL", "[a ]"},  // the first comes back as it is
        {"SELECT NULLIF(1, NULL) FROM DUAL", "1"},
        {"SELECT NVL(TO_CHAR(NULLIF(VALOR, 10)), 'null') FROM NOMES WHERE ID = 1", "null"},
        {"SELECT NVL(TO_CHAR(NULLIF(VALOR, 10)), 'null') FROM NOMES WHERE ID = 2", "null"},
        {"SELECT COUNT(NULLIF(NOME, 'a')) FROM NOMES", "1"},
        {"SELECT TO_CHAR(NULLIF(DATA, DATE '2024-01-06'), 'YYYY-MM-DD') FROM NOMES WHERE ID = 1", "2024-01-05"},
        {"SELECT NULLIF(NULL, 1) FROM DUAL", "ORA-00932: inconsistent datatypes: expected - got CHAR"},
        {"SELECT NULLIF(1, '1') FROM DUAL", "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        {"SELECT NULLIF('1', 1) FROM DUAL", "ORA-00932: inconsistent datatypes: expected CHAR got NUMBER"},
        {"SELECT NULLIF(DATA, 1) FROM NOMES", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"SELECT NULLIF(1) FROM DUAL", "ORA-00909: invalid number of arguments"},
    });
    // A bound value takes the other side's type.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NVL(TO_CHAR(NULLIF(VALOR, ?)), 'null') FROM NOMES WHERE ID = 1"), {QVariant(10)}).toStdString(),
              "null");
}

}  // namespace
}  // namespace platform::oradb::test
