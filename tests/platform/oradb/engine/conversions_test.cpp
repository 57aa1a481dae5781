// CAST and EXTRACT: Oracle's results, errors and result types.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

class ConversionsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE T (N NUMBER(6,2), S VARCHAR2(20), D DATE, C CHAR(3));\n"
            "INSERT INTO T VALUES (1234.56, ' 42 ', TO_DATE('2024-02-29 23:59:58', 'YYYY-MM-DD HH24:MI:SS'), 'ab');\n"));
    }
};

TEST_F(ConversionsTest, CastGivesOraclesValues)
{
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        // To text: numbers and dates as TO_CHAR gives them; a longer text is cut.
        {"CAST(N AS VARCHAR(10))", "1234.56"},
        {"CAST(-0.5 AS VARCHAR2(4))", "-.5"},
        {"CAST(D AS VARCHAR2(9))", "29-FEB-24"},
        {"CAST(S AS VARCHAR2(3))", " 42"},
        {"CAST('Ação' AS VARCHAR2(2))", "Aç"},
        {"'[' || CAST(7 AS CHAR(3)) || ']'", "[7  ]"},
        {"'[' || CAST(C AS CHAR(5)) || ']'", "[ab   ]"},
        {"CAST(NULL AS VARCHAR2(5))", "<null>"},
        {"CAST('' AS VARCHAR2(5))", "<null>"},
        // To a number: text read as TO_NUMBER reads it, rounded half away from zero to the scale.
        {"CAST(S AS NUMBER) + 1", "43"},
        {"CAST('-2.5' AS INTEGER)", "-3"},
        {"CAST(N AS NUMBER(5,1))", "1234.6"},
        {"CAST(N AS NUMBER(4))", "1235"},
        {"CAST(0.004 AS NUMBER(3,2))", "0"},
        {"CAST(NULL AS NUMBER)", "<null>"},
        // To a date: text in the session's date format; a date stays itself.
        {"TO_CHAR(CAST('05-JAN-24' AS DATE), 'YYYY-MM-DD')", "2024-01-05"},
        {"TO_CHAR(CAST(D AS DATE), 'HH24:MI:SS')", "23:59:58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM T").arg(QString::fromUtf8(c.expr))), QString::fromUtf8(c.expected)) << c.expr;
    // A bound number converts as a number, a bound text as a text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(? AS VARCHAR2(3)) FROM DUAL"), {QVariant(1.5)}), QStringLiteral("1.5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(? AS VARCHAR2(3)) FROM DUAL"), {QVariant(QStringLiteral("abcd"))}), QStringLiteral("abc"));
    // As the fee lookup uses it: a number compared as text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE CAST(TRUNC(N) AS VARCHAR(10)) = '1234'")), QStringLiteral("1"));
}

TEST_F(ConversionsTest, CastRaisesOraclesErrors)
{
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SELECT CAST(N AS VARCHAR2(6)) FROM T", "ORA-25137: Data value out of range"},
        {"SELECT CAST(D AS VARCHAR2(8)) FROM T", "ORA-25137: Data value out of range"},
        {"SELECT CAST(12345 AS CHAR(4)) FROM T", "ORA-25137: Data value out of range"},
        {"SELECT CAST('12a' AS NUMBER) FROM T", "ORA-01722: invalid number"},
        {"SELECT CAST(N AS NUMBER(3)) FROM T", "ORA-01438: value larger than specified precision allowed for this column"},
        {"SELECT CAST(D AS NUMBER) FROM T", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"SELECT CAST(N AS DATE) FROM T", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"SELECT CAST('31-FEB-24' AS DATE) FROM T", "ORA-01839: date not valid for month specified"},
        {"SELECT CAST(N AS VARCHAR2) FROM T", "ORA-00906: missing left parenthesis"},
        {"SELECT CAST(N AS WHATEVER) FROM T", "ORA-00902: invalid datatype"},
        {"SELECT CAST(N VARCHAR2(3)) FROM T", "ORA-00905: missing keyword"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.error)) << c.sql;
    EXPECT_EQ(errorOf(QStringLiteral("SELECT CAST(? AS VARCHAR2(2)) FROM T"), {QVariant(123)}),
              QStringLiteral("ORA-25137: Data value out of range"));
}

TEST_F(ConversionsTest, ExtractTakesTheDatePartsOfADate)
{
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"EXTRACT(YEAR FROM D)", "2024"},
        {"EXTRACT(MONTH FROM D)", "2"},
        {"EXTRACT(DAY FROM D)", "29"},
        {"EXTRACT(DAY FROM D + 1)", "1"},
        {"EXTRACT(YEAR FROM TO_DATE('0099-12-31', 'YYYY-MM-DD'))", "99"},
        {"EXTRACT(MONTH FROM TO_DATE('1850-07-01', 'YYYY-MM-DD'))", "7"},
        {"EXTRACT(YEAR FROM DATE '2000-01-01') * 2", "4000"},
        {"EXTRACT(YEAR FROM CAST(NULL AS DATE))", "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM T").arg(QString::fromUtf8(c.expr))), QString::fromUtf8(c.expected)) << c.expr;
    EXPECT_EQ(scalar(QStringLiteral("SELECT EXTRACT(MONTH FROM ?) FROM DUAL"), {QVariant(QDateTime(QDate(2023, 11, 5), QTime(8, 0)))}),
              QStringLiteral("11"));
}

TEST_F(ConversionsTest, ExtractRefusesWhatADateDoesNotHold)
{
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SELECT EXTRACT(HOUR FROM D) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(MINUTE FROM SYSDATE) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(SECOND FROM D) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(TIMEZONE_HOUR FROM D) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(YEAR FROM N) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(YEAR FROM S) FROM T", "ORA-30076: invalid extract field for extract source"},
        {"SELECT EXTRACT(WEEK FROM D) FROM T", "ORA-00907: missing right parenthesis"},
        {"SELECT EXTRACT(YEAR D) FROM T", "ORA-00923: FROM keyword not found where expected"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.error)) << c.sql;
}

TEST_F(ConversionsTest, ResultTypesAreTheTargetTypes)
{
    auto cursor = connection->open(db::SqlStatement{
        QStringLiteral("SELECT CAST(N AS VARCHAR2(10)) A, CAST(N AS CHAR(8)) B, CAST(S AS NUMBER(9)) C, CAST(S AS NUMBER(9,2)) E, "
                       "CAST(S AS INTEGER) F, CAST(S AS NUMBER) G, CAST(NULL AS DATE) H, EXTRACT(YEAR FROM D) I FROM T"),
        {}});
    const struct {
        db::FieldType type;
        const char* nativeType;
        int size;
    } expected[] = {
        {db::FieldType::String, "VARCHAR2", 10}, {db::FieldType::String, "CHAR", 8},  {db::FieldType::Integer, "NUMBER", 0},
        {db::FieldType::Float, "NUMBER", 0},     {db::FieldType::Float, "NUMBER", 0}, {db::FieldType::Float, "NUMBER", 0},
        {db::FieldType::DateTime, "DATE", 0},    {db::FieldType::Float, "NUMBER", 0},
    };
    const auto& columns = cursor->columns();
    ASSERT_EQ(columns.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = columns[static_cast<qsizetype>(i)];
        EXPECT_EQ(c.type, expected[i].type) << c.name.toStdString();
        EXPECT_EQ(c.nativeType, QLatin1String(expected[i].nativeType)) << c.name.toStdString();
        EXPECT_EQ(c.size, expected[i].size) << c.name.toStdString();
    }
    EXPECT_EQ(columns[2].precision, 9);
    EXPECT_EQ(columns[3].scale, 2);
}

}  // namespace
}  // namespace platform::oradb::test
