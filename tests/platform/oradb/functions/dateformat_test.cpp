#include "sqlfixture.h"

#include <sqlite3.h>

namespace platform::oradb::test {
namespace {

using DateFormat = OraSql;

// 2024-03-05 14:07:09 is a Tuesday, day 65 of a leap year.
constexpr const char* kMarch5 = "dt('2024-03-05 14:07:09')";

std::string toChar(const char* format)
{
    return std::string("ora_to_char_date(") + kMarch5 + ", '" + format + "')";
}

TEST_F(DateFormat, NumericElements)
{
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"DD/MM/YYYY", "05/03/2024"},
        {"HH24:MI:SS", "14:07:09"},
        {"HH:MI AM", "02:07 PM"},
        {"hh12:mi pm", "02:07 pm"},
        {"YY RR RRRR YYY Y", "24 24 2024 024 4"},
        {"D DDD Q WW W", "3 065 1 10 1"},
        {"J SSSSS", "2460375 50829"},
        {"FMDD/MM/YYYY HH24:MI", "5/3/2024 14:7"},
        {"DD/FMMM/FMYYYY", "05/3/2024"},
        {"YYYY\"-W\"IW", "2024-W10"},
        {"\"Dia\" DD", "Dia 05"},
        {"DD.MM.YYYY;HH24", "05.03.2024;14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(toChar(c.format)), c.expected) << c.format;
}

TEST_F(DateFormat, NamesFollowTheWrittenCaseAndArePadded)
{
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"MON", "MAR"},
        {"Mon", "Mar"},
        {"mon", "mar"},
        {"MONTH", "MARCH    "},
        {"Month YYYY", "March     2024"},
        {"FMMonth YYYY", "March 2024"},
        {"DY", "TUE"},
        {"Dy", "Tue"},
        {"DAY", "TUESDAY  "},
        {"FMDay, DD \"de\" Month", "Tuesday, 5 de March"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(toChar(c.format)), c.expected) << c.format;
}

TEST_F(DateFormat, BrazilianPortugueseNames)
{
    useBrazilianSession();
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"DD \"de\" FMMonth \"de\" YYYY", "05 de Março de 2024"},
        {"fmmonth", "março"},
        {"MON", "MAR"},
        {"DY", "TER"},
        {"FMDAY", "TERÇA-FEIRA"},
        {"DAY", "TERÇA-FEIRA  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(toChar(c.format)), c.expected) << c.format;
    EXPECT_EQ(show("ora_to_char_date(dt('2024-02-03 00:00:00'), 'FMMONTH DY')"), "FEVEREIRO SÁB");
}

TEST_F(DateFormat, TwelveHourClockAroundMidnightAndNoon)
{
    expectAll({
        {"ora_to_char_date(dt('2024-01-01 00:30:00'), 'HH:MI AM')", "12:30 AM"},
        {"ora_to_char_date(dt('2024-01-01 12:00:00'), 'HH12 A.M.')", "12 P.M."},
        {"ora_to_char_date(dt('2024-11-30 23:59:59'), 'Q HH')", "4 11"},
    });
}

TEST_F(DateFormat, WithoutFormatTheSessionFormat)
{
    expectAll({{std::string("ora_to_char_date(") + kMarch5 + ")", "05-MAR-24"}});
    useBrazilianSession();
    expectAll({{std::string("ora_to_char_date(") + kMarch5 + ")", "05/03/2024"},
               {"ora_to_char_date('05/03/2024', 'YYYY-MM-DD')", "2024-03-05"}});
}

TEST_F(DateFormat, FormatsThatChangeFromRowToRow)
{
    // The parsed format is cached per statement; a format column must still
    // apply each row's own format.
    sqlite3_exec(db,
                 "CREATE TABLE f(n, fmt); INSERT INTO f VALUES (1, 'YYYY'), (2, 'DD/MM'), (3, 'YYYY'), (4, 'XX')",
                 nullptr, nullptr, nullptr);
    expectAll({{std::string("(SELECT group_concat(ora_to_char_date(") + kMarch5 + ", fmt), '|') FROM f WHERE n < 4)",
                "2024|05/03|2024"},
               {std::string("(SELECT group_concat(ora_to_char_date(") + kMarch5 + ", fmt), '|') FROM f)",
                "ORA-01821: date format not recognized"}});
}

TEST_F(DateFormat, UnknownElementsAreRejected)
{
    expectAll({
        {std::string("ora_to_char_date(") + kMarch5 + ", 'DD/XX')", "ORA-01821: date format not recognized"},
        {std::string("ora_to_char_date(") + kMarch5 + ", 'DD \"x')", "ORA-01821: date format not recognized"},
        {"ora_to_char_date(NULL, 'DD')", "<null>"},
    });
}

}  // namespace
}  // namespace platform::oradb::test
