// NUMBER as Oracle has it: decimal arithmetic, integers kept exactly, and
// values outside what NUMBER and DATE hold refused with Oracle's errors.
#include "enginetest.h"

#include <limits>

namespace platform::oradb::test {
namespace {

struct Case {
    const char* sql;
    const char* expected;
};

class NumbersTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE LANCAMENTOS (ID NUMBER(4), VALOR NUMBER, TAXA NUMBER(5,2));\n"
            "CREATE TABLE CHAVES (ID NUMBER, CODIGO NUMBER(19), NOME VARCHAR2(10), DATA DATE);\n"));
        for (int i = 1; i <= 10; ++i)
            exec(QStringLiteral("INSERT INTO LANCAMENTOS VALUES (%1, 0.1, 1.15)").arg(i));
    }

    // The raw value of a one-cell result, as the engine hands it over.
    QVariant value(const QString& sql, const QVector<QVariant>& values = {})
    {
        auto cursor = connection->open(db::SqlStatement{sql, values});
        db::RowWriter writer(static_cast<int>(cursor->columns().size()));
        std::vector<db::Row> rows;
        cursor->fetch(writer, rows, 2);
        return rows.empty() ? QVariant() : rows[0].value(0);
    }
};

// Every comparison here is false with binary doubles.
TEST_F(NumbersTest, ArithmeticAggregatesAndComparisonsAreDecimal)
{
    const Case cases[] = {
        {"SELECT COUNT(*) FROM DUAL WHERE 0.1 + 0.2 = 0.3", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 0.3 - 0.1 = 0.2", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 1 - 0.9 = 0.1", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 123456.78 - 123456.77 = 0.01", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 1.00000000000001 - 1 = 0.00000000000001", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 0.1 * 3 = 0.3", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 1.1 * 1.1 = 1.21", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 4.35 * 100 = 435", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 0.3 / 0.1 = 3", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 1 / 3 = 2 / 6", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE POWER(1.1, 2) = 1.21", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 0.1 + 0.7 - 0.8 = 0", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE -0.1 - 0.2 = -0.3", "1"},
        // Aggregates over rows.
        {"SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(VALOR) FROM LANCAMENTOS) = 1", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(VALOR * TAXA) FROM LANCAMENTOS) = 1.15", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE (SELECT AVG(VALOR) FROM LANCAMENTOS) = 0.1", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(DISTINCT VALOR) FROM LANCAMENTOS) = 0.1", "1"},
        {"SELECT SUM(VALOR) FROM LANCAMENTOS", "1"},
        {"SELECT SUM(VALOR) FROM LANCAMENTOS WHERE ID > 10", "<null>"},
        {"SELECT AVG(ID) FROM LANCAMENTOS", "5.5"},
        // Stored sums and computed keys group and compare as their decimals.
        {"SELECT COUNT(*) FROM (SELECT VALOR + 0.2 V FROM LANCAMENTOS GROUP BY VALOR + 0.2) WHERE V = 0.3", "1"},
        {"SELECT COUNT(*) FROM LANCAMENTOS WHERE VALOR * 3 IN (0.3)", "10"},
        {"SELECT COUNT(*) FROM LANCAMENTOS WHERE VALOR + 0.2 BETWEEN 0.3 AND 0.3", "10"},
        // NULL and text operands keep Oracle's rules.
        {"SELECT NVL(TO_CHAR(1 + NULL - 2), 'null') FROM DUAL", "null"},
        {"SELECT '0.1' + 0.2 FROM DUAL", "0.3"},
        {"SELECT 7 / 2 FROM DUAL", "3.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql)).toStdString(), c.expected) << c.sql;
    // The value itself is the double of the decimal, not its binary neighbour.
    EXPECT_EQ(value(QStringLiteral("SELECT 0.1 + 0.2 FROM DUAL")), QVariant(0.3));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(VALOR) FROM LANCAMENTOS")), QVariant::fromValue<qint64>(1));
    // A sum stored and read again equals the decimal.
    exec(QStringLiteral("UPDATE LANCAMENTOS SET VALOR = VALOR + 0.2 WHERE ID = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LANCAMENTOS WHERE VALOR = 0.3")).toStdString(), "1");
}

// A double computed outside the engine carries binary noise; bound, it is
// the decimal it stands for, as Oracle's client converts it.
TEST_F(NumbersTest, BoundDoublesAreTheirDecimals)
{
    const double noisy = 0.1 + 0.2;  // 0.30000000000000004
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE ? = 0.3"), {QVariant(noisy)}).toStdString(), "1");
    exec(QStringLiteral("INSERT INTO LANCAMENTOS (ID, VALOR) VALUES (11, ?)"), {QVariant(noisy)});
    EXPECT_EQ(value(QStringLiteral("SELECT VALOR FROM LANCAMENTOS WHERE ID = 11")), QVariant(0.3));
}

// A day number is no decimal of 15 digits: a date bound as text, with its
// seconds, stays the date TO_DATE gives.
TEST_F(NumbersTest, DatesBoundAsTextKeepTheirSeconds)
{
    connection->session().dateFormat = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    const QVariant text(QStringLiteral("05/01/2024 10:00:01"));
    exec(QStringLiteral("INSERT INTO CHAVES (ID, DATA) VALUES (1, TO_DATE('05/01/2024 10:00:01', 'DD/MM/YYYY HH24:MI:SS'))"));
    exec(QStringLiteral("INSERT INTO CHAVES (ID, DATA) VALUES (2, ?)"), {text});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHAVES WHERE DATA = ?"), {text}).toStdString(), "2");
}

// Integers travel exactly through literals, parameters, storage,
// arithmetic and results, up to 64 bits.
TEST_F(NumbersTest, IntegersKeepEveryDigit)
{
    const qint64 beyondDouble = 9007199254740993;  // 2^53 + 1
    const qint64 long18 = 123456789012345678;
    const qint64 largest = std::numeric_limits<qint64>::max();
    exec(QStringLiteral("INSERT INTO CHAVES (ID, CODIGO) VALUES (9007199254740993, 123456789012345678)"));
    exec(QStringLiteral("INSERT INTO CHAVES (ID, CODIGO) VALUES (?, ?)"),
         {QVariant::fromValue<qint64>(long18), QVariant::fromValue<qint64>(largest)});
    exec(QStringLiteral("INSERT INTO CHAVES (ID, CODIGO) VALUES (?, TO_NUMBER(?))"),
         {QVariant::fromValue<qint64>(3), QVariant(QStringLiteral("9007199254740993"))});
    const struct {
        const char* sql;
        qint64 expected;
    } cases[] = {
        {"SELECT ID FROM CHAVES WHERE CODIGO = 123456789012345678", beyondDouble},
        {"SELECT CODIGO FROM CHAVES WHERE ID = 9007199254740993", long18},
        {"SELECT CODIGO FROM CHAVES WHERE ID = 123456789012345678", largest},
        {"SELECT CODIGO FROM CHAVES WHERE ID = 3", beyondDouble},
        {"SELECT ID + 0 FROM CHAVES WHERE CODIGO = 123456789012345678", beyondDouble},
        {"SELECT ID * 1.0 FROM CHAVES WHERE CODIGO = 123456789012345678", beyondDouble},
        {"SELECT ID - 1 + 1 FROM CHAVES WHERE CODIGO = 123456789012345678", beyondDouble},
        {"SELECT SUM(ID) - 123456789012345678 - 3 FROM CHAVES", beyondDouble},
        {"SELECT MAX(CODIGO) FROM CHAVES", largest},
        {"SELECT TO_NUMBER('9007199254740993.00') FROM DUAL", beyondDouble},
        {"SELECT 9007199254740993 / 1 FROM DUAL", beyondDouble},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(QString::fromUtf8(c.sql)).toString().toStdString(), std::to_string(c.expected)) << c.sql;
    // Another column's update leaves the integers as they are.
    exec(QStringLiteral("UPDATE CHAVES SET NOME = 'x' WHERE ID = ?"), {QVariant::fromValue<qint64>(beyondDouble)});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CHAVES WHERE ID = 9007199254740993 AND NOME = 'x'")),
              QVariant::fromValue<qint64>(1));
}

// Past what the engine holds exactly, an error instead of another number.
TEST_F(NumbersTest, ValuesOutsideTheRangeAreRefused)
{
    const QString overflow = QStringLiteral("ORA-01426: numeric overflow");
    const QString yearRange = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const struct {
        QString sql;
        QVector<QVariant> values;
        QString expected;
    } cases[] = {
        {QStringLiteral("SELECT 9223372036854775807 + 1 FROM DUAL"), {}, overflow},
        {QStringLiteral("SELECT 4294967296 * 4294967296 FROM DUAL"), {}, overflow},
        {QStringLiteral("SELECT 12345678901234567890 FROM DUAL"), {}, overflow},
        {QStringLiteral("SELECT TO_NUMBER('12345678901234567890') FROM DUAL"), {}, overflow},
        {QStringLiteral("SELECT 1e308 * 10 FROM DUAL"), {}, overflow},
        {QStringLiteral("SELECT SUM(V) FROM (SELECT 9223372036854775807 V FROM DUAL UNION ALL SELECT 1 FROM DUAL)"), {}, overflow},
        {QStringLiteral("INSERT INTO CHAVES (ID) VALUES (?)"), {QVariant(std::numeric_limits<double>::quiet_NaN())}, overflow},
        {QStringLiteral("INSERT INTO CHAVES (ID) VALUES (?)"), {QVariant(std::numeric_limits<double>::infinity())}, overflow},
        {QStringLiteral("INSERT INTO CHAVES (ID) VALUES (?)"), {QVariant::fromValue<quint64>(18446744073709551615ULL)},
         QStringLiteral("'18446744073709551615' is out of the range of 64-bit integers")},
        {QStringLiteral("SELECT DATE '9999-12-31' + 1 FROM DUAL"), {}, yearRange},
        {QStringLiteral("SELECT ADD_MONTHS(DATE '9999-12-31', 1) FROM DUAL"), {}, yearRange},
        {QStringLiteral("INSERT INTO CHAVES (ID, DATA) VALUES (1, ?)"), {QVariant(QDateTime(QDate(10000, 1, 1), QTime(0, 0)))}, yearRange},
        {QStringLiteral("INSERT INTO CHAVES (ID, DATA) VALUES (1, ?)"), {QVariant(QDateTime(QDate(-5000, 1, 1), QTime(0, 0)))}, yearRange},
        {QStringLiteral("INSERT INTO CHAVES (ID, DATA) VALUES (1, ?)"), {QVariant(45000.5)},
         QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER")},
        {QStringLiteral("SELECT COUNT(*) FROM CHAVES WHERE DATA = ?"), {QVariant::fromValue<qint64>(45000)},
         QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.sql, c.values).toStdString(), c.expected.toStdString()) << c.sql.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHAVES")).toStdString(), "0");
    // The edges themselves are values.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TO_CHAR(DATE '9999-12-30' + 1, 'YYYY-MM-DD') FROM DUAL")).toStdString(), "9999-12-31");
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1e15 * 1e15 FROM DUAL")).toStdString(), "1e+30");
    EXPECT_EQ(value(QStringLiteral("SELECT 9223372036854775806 + 1 FROM DUAL")), QVariant::fromValue<qint64>(std::numeric_limits<qint64>::max()));
}

}  // namespace
}  // namespace platform::oradb::test
