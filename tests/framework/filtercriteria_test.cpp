// The filter builder's criteria as SQL: every typed value is a literal of
// its column's kind or refused, never part of the statement.
#include "framework/filtercriteria.h"

#include <gtest/gtest.h>

#include <map>

using namespace framework::filter;

namespace {

// The cases below lean on the default-constructed settings being the Brazilian ones, so a change
// to those defaults changes what "1.5" or "1/2/2024" means here.
platform::db::FormatSettings brazil()
{
    return {};  // ',' decimal, '.' thousands, "dd/mm/yyyy"
}

enum class Outcome { Literal, BadCriterion, BadDate };

// One typed value and what literal() must make of it. The sql field is read for Outcome::Literal
// alone, so refused rows leave it empty; the literal of an empty text is '' and not an empty
// string.
struct ValueCase {
    const char* typed;
    ValueKind kind;
    Outcome outcome;
    const char* sql;
};

const ValueCase kValues[] = {
    {"12", ValueKind::Number, Outcome::Literal, "12"},
    {"-1.234,50", ValueKind::Number, Outcome::Literal, "-1234.50"},
    {"+0,5", ValueKind::Number, Outcome::Literal, "0.5"},
    {",5", ValueKind::Number, Outcome::Literal, "0.5"},
    {"007", ValueKind::Number, Outcome::Literal, "7"},
    {"1234567", ValueKind::Number, Outcome::Literal, "1234567"},
    {"1.5", ValueKind::Number, Outcome::BadCriterion, ""},  // the dot groups thousands here
    {"12.34.567", ValueKind::Number, Outcome::BadCriterion, ""},
    {"1 OR 1=1", ValueKind::Number, Outcome::BadCriterion, ""},
    {"1);delete", ValueKind::Number, Outcome::BadCriterion, ""},
    {"1--", ValueKind::Number, Outcome::BadCriterion, ""},
    {"1e5", ValueKind::Number, Outcome::BadCriterion, ""},
    {":x", ValueKind::Number, Outcome::BadCriterion, ""},
    {"", ValueKind::Number, Outcome::BadCriterion, ""},
    {"-", ValueKind::Number, Outcome::BadCriterion, ""},
    {"\u0661\u0662", ValueKind::Number, Outcome::BadCriterion, ""},  // Arabic-Indic digits
    {"O'Brien", ValueKind::Text, Outcome::Literal, "'O''Brien'"},
    {"' OR '1'='1", ValueKind::Text, Outcome::Literal, "''' OR ''1''=''1'"},
    {"a/*b", ValueKind::Text, Outcome::Literal, "'a/' || '*b'"},
    {"-- x", ValueKind::Text, Outcome::Literal, "'-- x'"},
    {":x", ValueKind::Text, Outcome::Literal, "':x'"},
    {"", ValueKind::Text, Outcome::Literal, "''"},
    {"31/01/2024", ValueKind::Date, Outcome::Literal, "TO_DATE('31/01/2024','DD-MM-YYYY')"},
    {"1/2/2024", ValueKind::Date, Outcome::Literal, "TO_DATE('01/02/2024','DD-MM-YYYY')"},
    {"29/02/24", ValueKind::Date, Outcome::Literal, "TO_DATE('29/02/2024','DD-MM-YYYY')"},
    {"31/02/2024", ValueKind::Date, Outcome::BadDate, ""},
    {"29/02/2023", ValueKind::Date, Outcome::BadDate, ""},
    {"2024-01-31", ValueKind::Date, Outcome::BadDate, ""},
    {"31/01/2024 10:00", ValueKind::Date, Outcome::BadDate, ""},
    {"31/01/2024') OR 1=1 --", ValueKind::Date, Outcome::BadDate, ""},
    {"%31/01/2024", ValueKind::Date, Outcome::BadDate, ""},
};

TEST(FilterValues, EachTypedValueIsALiteralOfItsKindOrRefused)
{
    for (const ValueCase& c : kValues) {
        // Decoding as UTF-8 keeps the Arabic-Indic row as two real digit characters, so it tests
        // that digits outside ASCII are refused.
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        switch (c.outcome) {
        case Outcome::Literal:
            EXPECT_EQ(literal(typed, c.kind, brazil()), QString::fromUtf8(c.sql));
            break;
        case Outcome::BadCriterion:
            // The two refusals are told apart by exception type because each leads to a different
            // message for the user.
            EXPECT_THROW(literal(typed, c.kind, brazil()), InvalidCriterion);
            break;
        case Outcome::BadDate:
            EXPECT_THROW(literal(typed, c.kind, brazil()), InvalidDate);
            break;
        }
    }
}

TEST(FilterValues, NumbersFollowTheWorkstationsSeparators)
{
    // The separators are the reverse of the Brazilian ones. "1,234.5" loses its comma and gives
    // 1234.5, while "1,5" is refused because a thousands group needs three digits. The date is
    // read month first, but its literal is still written day first to suit the fixed TO_DATE mask.
    platform::db::FormatSettings us;
    us.decimalSeparator = QLatin1Char('.');
    us.thousandSeparator = QLatin1Char(',');
    us.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(numberLiteral(QStringLiteral("1,234.5"), us), QStringLiteral("1234.5"));
    EXPECT_THROW(numberLiteral(QStringLiteral("1,5"), us), InvalidCriterion);
    EXPECT_EQ(dateLiteral(QStringLiteral("01/31/2024"), us), QStringLiteral("TO_DATE('31/01/2024','DD-MM-YYYY')"));
}

// A list query of three columns, one of each kind.
std::optional<ValueKind> kindOf(const QString& campo)
{
    static const std::map<QString, ValueKind> kinds{
        {QStringLiteral("NOME"), ValueKind::Text},
        {QStringLiteral("VALOR"), ValueKind::Number},
        {QStringLiteral("DATA"), ValueKind::Date},
    };
    const auto it = kinds.find(campo);
    // A column outside the map, such as SENHA in the lines below, has no kind, and criteriaLines
    // must refuse it instead of putting the name into the statement.
    return it == kinds.end() ? std::nullopt : std::optional(it->second);
}

// The criterion's fields are, in order, the connector, the column, the operator and the two
// values; the second value matters to ENTRE.
struct LineCase {
    Criterion criterion;
    const char* line;  // empty: refused
};

// Values are trimmed, so " SP " becomes 'SP'. DENTRO splits at commas before it reads the items,
// so "1,2, 3" is the three numbers 1, 2 and 3 and not 1.2 and 3; one bad or empty item, as in
// "1,,2", refuses the whole criterion. CONTENDO is refused on a number column, and NULO ignores
// whatever value was typed.
const LineCase kLines[] = {
    {{"OU", "NOME", "IGUAL", " SP ", ""}, "  \"NOME\" = 'SP'"},
    {{"E", "NOME", "INICIADO", "SA", ""}, "  \"NOME\" LIKE 'SA%'"},
    {{"E", "NOME", "FINALIZADO", "OS", ""}, "  \"NOME\" LIKE '%OS'"},
    {{"E", "NOME", "CONTENDO", "an", ""}, "  \"NOME\" LIKE '%an%'"},
    {{"E", "NOME", "DIFERENTE", "x", ""}, "  \"NOME\" <> 'x'"},
    {{"E", "NOME", "NULO", "ignored", ""}, "  \"NOME\" IS NULL "},
    {{"E", "NOME", "DENTRO", "SP, RJ,O'Neil", ""}, "  \"NOME\" IN ('SP','RJ','O''Neil')"},
    {{"E", "VALOR", "MAIOR", "1,5", ""}, "  \"VALOR\" > 1.5"},
    {{"E", "VALOR", "MAIOR IGUAL", "2", ""}, "  \"VALOR\" >= 2"},
    {{"E", "VALOR", "MENOR", "-3", ""}, "  \"VALOR\" < -3"},
    {{"E", "VALOR", "MENOR IGUAL", "4", ""}, "  \"VALOR\" <= 4"},
    {{"E", "VALOR", "ENTRE", "1", " 9 "}, "  \"VALOR\" BETWEEN 1 AND 9"},
    {{"E", "VALOR", "DENTRO", "1,2, 3", ""}, "  \"VALOR\" IN (1,2,3)"},
    {{"E", "VALOR", "DENTRO", "1,2);delete x", ""}, ""},
    {{"E", "VALOR", "DENTRO", "1,,2", ""}, ""},
    {{"E", "VALOR", "CONTENDO", "5", ""}, ""},
    {{"E", "DATA", "ENTRE", "01/01/2024", "31/01/2024"},
     "  \"DATA\" BETWEEN TO_DATE('01/01/2024','DD-MM-YYYY') AND TO_DATE('31/01/2024','DD-MM-YYYY')"},
    {{"E", "DATA", "DENTRO", "01/01/2024,02/01/2024", ""},
     "  \"DATA\" IN (TO_DATE('01/01/2024','DD-MM-YYYY'),TO_DATE('02/01/2024','DD-MM-YYYY'))"},
    {{"E", "SENHA", "IGUAL", "1", ""}, ""},
    {{"E", "NOME", "PARECIDO", "1", ""}, ""},
};

TEST(FilterCriteria, OneRowGivesTheMarkerTheWhereAndItsLineWithoutConnector)
{
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.line);
        // This tests the first character, so an empty expected line selects the branch that wants
        // a refusal.
        if (*c.line) {
            EXPECT_EQ(criteriaLines({c.criterion}, kindOf, brazil()),
                      (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                                   QString::fromUtf8(c.line)}));
        } else {
            EXPECT_THROW(criteriaLines({c.criterion}, kindOf, brazil()), InvalidCriterion);
        }
    }
}

TEST(FilterCriteria, LaterRowsJoinByTheirConnector)
{
    const QStringList lines = criteriaLines({{"OU", "NOME", "IGUAL", "A", ""},
                                             {"OU", "VALOR", "IGUAL", "1", ""},
                                             {"E", "DATA", "NULO", "", ""}},
                                            kindOf, brazil());
    // mid(2) skips the marker and the WHERE line. The first row's OU is dropped, while the later
    // rows turn OU into OR and E into AND.
    EXPECT_EQ(lines.mid(2), (QStringList{"  \"NOME\" = 'A'", "OR  \"VALOR\" = 1", "AND  \"DATA\" IS NULL "}));
    // Without rows there is not even a marker, so an empty filter adds nothing to a statement.
    EXPECT_TRUE(criteriaLines({}, kindOf, brazil()).isEmpty());
    // A connector is required from the second row on; an empty one is refused, not taken as AND.
    EXPECT_THROW(criteriaLines({{"E", "NOME", "IGUAL", "A", ""}, {"", "NOME", "IGUAL", "B", ""}}, kindOf, brazil()),
                 InvalidCriterion);
    // CONTENDO on a date column is refused as a date error even though the value is a valid date;
    // on a number column the same operator gives InvalidCriterion.
    EXPECT_THROW(criteriaLines({{"E", "DATA", "CONTENDO", "01/01/2024", ""}}, kindOf, brazil()), InvalidDate);
}

} // namespace
