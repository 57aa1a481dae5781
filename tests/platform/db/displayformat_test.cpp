#include "platform/db/displayformat.h"

#include "testdatabase.h"

#include <gtest/gtest.h>

namespace platform::db {
namespace {

FormatSettings brazilian()
{
    return FormatSettings{}; // comma decimals, period thousands, "dd/mm/yyyy"
}

FormatSettings american()
{
    FormatSettings s;
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char(',');
    s.dateSeparator = QLatin1Char('-');
    return s;
}

struct NumberCase {
    const char* format;
    double value;
    const char* brazilianText;
    const char* americanText;
};

const NumberCase numberCases[] = {
    {"R$###,###,##0.00", 1234567.891, "R$1.234.567,89", "R$1,234,567.89"},
    {"R$###,###,##0.00", 0, "R$0,00", "R$0.00"},
    {"R$###,###,##0.00", -5.5, "-R$5,50", "-R$5.50"},
    {"R$###,###,##0.00", 1234567890123.0, "R$1.234.567.890.123,00", "R$1,234,567,890,123.00"},
    {",0.00", 1234.5, "1.234,50", "1,234.50"},
    {",0.00", 999.995, "1.000,00", "1,000.00"},
    {",0.00", 1.005, "1,01", "1.01"},   // rounds on the decimal digits, not the binary value
    {",0.00", -0.004, "0,00", "0.00"},  // no minus for a value that rounds to zero
    {",0.00", 0.5, "0,50", "0.50"},
    {",0.0000", 3.14159265, "3,1416", "3.1416"},
    {"###,###,##0", 1000000, "1.000.000", "1,000,000"},
    {"###,###,##0", 999, "999", "999"},
    {"###,###,##0", 2.5, "3", "3"},     // halves away from zero
    {"###,###,##0", -2.5, "-3", "-3"},
    {"###,###,##0.000", 12345.6789, "12.345,679", "12,345.679"},
    {",0", 123456, "123.456", "123,456"},
    {",0", 0.4, "0", "0"},
    {"Total:,0", 1234, "Total:1.234", "Total:1,234"},
    {"0.##", 1.5, "1,5", "1.5"},        // optional decimals drop trailing zeros
    {"0.##", 2, "2", "2"},              // and the point with them
    {"#", 0, "", ""},
    {"000", 7, "007", "007"},
    {"'Nº' 0", 5, "Nº 5", "Nº 5"},      // quoted literal
    {"0.00;(0.00)", -1.25, "(1,25)", "(1.25)"},
    {"0.00;(0.00);'zero'", 0, "zero", "zero"},
    {"", 1.5, "1,5", "1.5"},
};

TEST(DisplayFormatTest, NumbersFollowTheFormatAndTheWorkstationSeparators)
{
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(std::string(c.format) + " / " + std::to_string(c.value));
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value, brazilian()).toStdString(), c.brazilianText);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value, american()).toStdString(), c.americanText);
    }
}

// Formats are parsed once and kept; a program that uses many of them
// still formats each by its own text, also once the oldest were dropped.
TEST(DisplayFormatTest, EachFormatTextKeepsItsOwnMeaning)
{
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i) {
            const bool decimals = i % 2 == 0;
            const QString format = QStringLiteral("'n%1' ").arg(i) + (decimals ? QStringLiteral("0.00") : QStringLiteral("0"));
            const QString expected = QStringLiteral("n%1 ").arg(i) + (decimals ? QStringLiteral("1,50") : QStringLiteral("2"));
            ASSERT_EQ(formatFloat(format, 1.5, brazilian()).toStdString(), expected.toStdString());
        }
}

struct DateCase {
    const char* format;
    QDateTime value;
    const char* brazilianText;
    const char* americanText;
};

TEST(DisplayFormatTest, DatesUseTheDateSeparatorAndReadMinutesAfterHours)
{
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(15, 4, 9));
    const DateCase cases[] = {
        {"dd/mm/yyyy", afternoon, "07/03/2024", "07-03-2024"},
        {"d/m/yy", afternoon, "7/3/24", "7-3-24"},
        {"dd/mm/yyyy hh:mm:ss", afternoon, "07/03/2024 15:04:09", "07-03-2024 15:04:09"},
        {"hh:nn", afternoon, "15:04", "15:04"},
        {"mm/yyyy", afternoon, "03/2024", "03-2024"},
        {"'dia' dd", afternoon, "dia 07", "dia 07"},
        {"ddddd", afternoon, "07/03/2024", "07-03-2024"},
        {"dd/mm/yyyy h:n:s.zzz", QDateTime(QDate(987, 1, 2), QTime(5, 6, 7, 8)), "02/01/0987 5:6:7.008",
         "02-01-0987 5:6:7.008"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), c.value, brazilian()).toStdString(), c.brazilianText);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), c.value, american()).toStdString(), c.americanText);
    }
}

TEST(DisplayFormatTest, DayAndMonthNamesFollowTheChosenLanguage)
{
    const QDate thursday(2024, 3, 7);
    const QLocale before;
    const struct {
        QLocale::Language language;
        const char* text;
    } cases[] = {
        {QLocale::Portuguese, "quinta-feira, março"},
        {QLocale::Spanish, "jueves, marzo"},
        {QLocale::English, "Thursday, March"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(formatDate(u"dddd, mmmm", thursday, brazilian()).toStdString(), c.text);
    }
    QLocale::setDefault(before);
}

TEST(DisplayFormatTest, AnInvalidDateShowsNothing)
{
    EXPECT_TRUE(formatDate(u"dd/mm/yyyy", QDate(), brazilian()).isEmpty());
}

TEST(DisplayFormatTest, ValuesShowByTheirFieldType)
{
    struct Case {
        QVariant value;
        FieldType type;
        const char* format;
        const char* brazilianText;
    };
    const QDateTime midnight(QDate(2024, 3, 7), QTime(0, 0));
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(15, 4, 9));
    const Case cases[] = {
        {QVariant(), FieldType::Float, ",0.00", ""},
        {QVariant::fromValue<qint64>(1234567), FieldType::Integer, "", "1234567"},
        {QVariant::fromValue<qint64>(1234567), FieldType::Integer, "###,###,##0", "1.234.567"},
        {2.5, FieldType::Float, "", "2,5"},
        {1234.5, FieldType::Float, ",0.00", "1.234,50"},
        {midnight, FieldType::DateTime, "", "07/03/2024"},
        {afternoon, FieldType::DateTime, "", "07/03/2024 15:04:09"},
        {afternoon, FieldType::DateTime, "hh:nn", "15:04"},
        {QStringLiteral("texto 1.5"), FieldType::String, ",0.00", "texto 1.5"},
        {QStringLiteral("não é número"), FieldType::Float, ",0.00", "não é número"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatValue(c.value, c.type, QString::fromUtf8(c.format), brazilian()), QString::fromUtf8(c.brazilianText));
    }
}

// Edits show a field's displayText, grids format their cells: both must
// follow the settings the application object chose.
TEST(DisplayFormatTest, FieldsShowThroughTheDisplaySettings)
{
    const FormatSettings saved = displaySettings();
    testing::TestDatabase db(QStringLiteral("create table t(valor real, dia date); insert into t values (1234.5, 45358.5);"));
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("select valor, dia from t"));
    query.open();
    Field& valor = query.fieldByName(QStringLiteral("VALOR"));
    valor.setDisplayFormat(QStringLiteral(",0.00"));
    Field& dia = query.fieldByName(QStringLiteral("DIA"));

    setDisplaySettings(brazilian());
    EXPECT_EQ(valor.displayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(dia.displayText(), QStringLiteral("07/03/2024 12:00:00"));
    setDisplaySettings(american());
    EXPECT_EQ(valor.displayText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(dia.displayText(), QStringLiteral("07-03-2024 12:00:00"));
    setDisplaySettings(saved);
}

} // namespace
} // namespace platform::db
