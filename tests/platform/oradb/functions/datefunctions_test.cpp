#include "sqlfixture.h"

#include <sqlite3.h>

namespace platform::oradb::test {
namespace {

using DateFunctions = OraSql;

TEST_F(DateFunctions, DatesAreDaysSince1899December30WithTheTimeAsFraction)
{
    expectAll({
        {"ora_to_date('1899-12-30', 'YYYY-MM-DD')", "r:0"},
        {"ora_to_date('1900-01-01', 'YYYY-MM-DD')", "r:2"},
        {"ora_to_date('2024-05-17 12:00', 'YYYY-MM-DD HH24:MI')", "r:45429.5"},
        {"dt('2024-05-17 00:00:00') < dt('2024-05-17 00:00:01')", "1"},
    });
    expectDates({{"ora_date_add(dt('1899-12-30 00:00:00'), -0.25)", "1899-12-29 18:00:00"}});
}

TEST_F(DateFunctions, ToDateReadsLeniently)
{
    expectDates({
        {"ora_to_date('05/03/2024', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('5/3/2024', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date(' 05/03/2024 ', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('2024-03-05', 'YYYY/MM/DD')", "2024-03-05 00:00:00"},
        {"ora_to_date('20240305', 'YYYYMMDD')", "2024-03-05 00:00:00"},
        {"ora_to_date(20240305, 'YYYYMMDD')", "2024-03-05 00:00:00"},
        {"ora_to_date('05-MAR-2024', 'DD-MON-YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('05-march-2024', 'DD-MON-YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('05 mar 2024', 'DD MONTH YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", "2024-03-05 14:07:09"},
        {"ora_to_date('05/03/2024 02:07 PM', 'DD/MM/YYYY HH:MI AM')", "2024-03-05 14:07:00"},
        {"ora_to_date('05/03/2024 12:07 AM', 'DD/MM/YYYY HH:MI AM')", "2024-03-05 00:07:00"},
        {"ora_to_date('2024 065', 'YYYY DDD')", "2024-03-05 00:00:00"},
        {"ora_to_date('2460375', 'J')", "2024-03-05 00:00:00"},
        {"ora_to_date('29/02/2024', 'DD/MM/YYYY')", "2024-02-29 00:00:00"},
        {"ora_to_date('Day 05', '\"Day\" DD')", "2024-05-05 00:00:00"},
    });
}

TEST_F(DateFunctions, ToDateYearRulesAndDefaultsFromTheStatementTime)
{
    // The statement time is 2024-05-17 14:30.
    expectDates({
        {"ora_to_date('01/01/49', 'DD/MM/RR')", "2049-01-01 00:00:00"},
        {"ora_to_date('01/01/50', 'DD/MM/RR')", "1950-01-01 00:00:00"},
        {"ora_to_date('01/01/99', 'DD/MM/RRRR')", "1999-01-01 00:00:00"},
        {"ora_to_date('01/01/1949', 'DD/MM/RR')", "1949-01-01 00:00:00"},
        {"ora_to_date('01/01/99', 'DD/MM/YY')", "2099-01-01 00:00:00"},
        {"ora_to_date('240305', 'YYMMDD')", "2024-03-05 00:00:00"},
        {"ora_to_date('2023', 'YYYY')", "2023-05-01 00:00:00"},
        {"ora_to_date('15', 'DD')", "2024-05-15 00:00:00"},
        {"ora_to_date('10:30', 'HH24:MI')", "2024-05-01 10:30:00"},
        {"ora_to_date('05/03', 'DD/MM/YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('05-MAR-24')", "2024-03-05 00:00:00"},
    });
    session.statementTime = 36000.0;  // 1998-07-24
    expectDates({{"ora_to_date('01/01/49', 'DD/MM/RR')", "2049-01-01 00:00:00"},
                 {"ora_to_date('01/01/50', 'DD/MM/RR')", "1950-01-01 00:00:00"},
                 {"ora_to_date('01/01/05', 'DD/MM/RR')", "2005-01-01 00:00:00"}});
}

TEST_F(DateFunctions, ToDateWithBrazilianNames)
{
    useBrazilianSession();
    expectDates({
        {"ora_to_date('05/fev/2024', 'DD/MON/YYYY')", "2024-02-05 00:00:00"},
        {"ora_to_date('05 de MARÇO de 2024', 'DD \"de\" MONTH \"de\" YYYY')", "2024-03-05 00:00:00"},
        {"ora_to_date('05/03/2024')", "2024-03-05 00:00:00"},
    });
    expectAll({{"ora_to_date('05/feb/2024', 'DD/MON/YYYY')", "ORA-01843: not a valid month"}});
}

TEST_F(DateFunctions, ToDateErrors)
{
    expectAll({
        {"ora_to_date('13/13/2024', 'DD/MM/YYYY')", "ORA-01843: not a valid month"},
        {"ora_to_date('05/XYZ/2024', 'DD/MON/YYYY')", "ORA-01843: not a valid month"},
        {"ora_to_date('32/01/2024', 'DD/MM/YYYY')", "ORA-01847: day of month must be between 1 and last day of month"},
        {"ora_to_date('00/01/2024', 'DD/MM/YYYY')", "ORA-01847: day of month must be between 1 and last day of month"},
        {"ora_to_date('30/02/2024', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
        {"ora_to_date('29/02/2023', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
        {"ora_to_date('ab/03/2024', 'DD/MM/YYYY')",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"ora_to_date('05/03/2024 10', 'DD/MM/YYYY')",
         "ORA-01830: date format picture ends before converting entire input string"},
        {"ora_to_date('05/03/2024', 'DD \"x\" MM YYYY')", "ORA-01861: literal does not match format string"},
        {"ora_to_date('25:00', 'HH24:MI')", "ORA-01850: hour must be between 0 and 23"},
        {"ora_to_date('10:60', 'HH24:MI')", "ORA-01851: minutes must be between 0 and 59"},
        {"ora_to_date('10:10:60', 'HH24:MI:SS')", "ORA-01852: seconds must be between 0 and 59"},
        {"ora_to_date('13:00', 'HH:MI')", "ORA-01849: hour must be between 1 and 12"},
        {"ora_to_date('0000', 'YYYY')", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ora_to_date('2023 366', 'YYYY DDD')", "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"},
        {"ora_to_date('05 05', 'DD DD')", "ORA-01810: format code appears twice"},
        {"ora_to_date('1', 'Q')", "ORA-01820: format code cannot appear in date input format"},
        {"ora_to_date('05', 'XX')", "ORA-01821: date format not recognized"},
        {"ora_to_date(NULL, 'DD')", "<null>"},
        {"ora_to_date('', 'DD')", "<null>"},
    });
}

TEST_F(DateFunctions, TruncDateToEachUnit)
{
    // 2024-05-17 is a Friday; 2024-01-01 was a Monday.
    const std::string d = "dt('2024-05-17 14:30:45')";
    expectDates({
        {"ora_trunc_date(" + d + ")", "2024-05-17 00:00:00"},
        {"ora_trunc_date(" + d + ", 'DD')", "2024-05-17 00:00:00"},
        {"ora_trunc_date(" + d + ", 'MM')", "2024-05-01 00:00:00"},
        {"ora_trunc_date(" + d + ", 'mon')", "2024-05-01 00:00:00"},
        {"ora_trunc_date(" + d + ", 'YYYY')", "2024-01-01 00:00:00"},
        {"ora_trunc_date(" + d + ", 'YEAR')", "2024-01-01 00:00:00"},
        {"ora_trunc_date(" + d + ", 'Q')", "2024-04-01 00:00:00"},
        {"ora_trunc_date(" + d + ", 'HH24')", "2024-05-17 14:00:00"},
        {"ora_trunc_date(" + d + ", 'HH')", "2024-05-17 14:00:00"},
        {"ora_trunc_date(" + d + ", 'MI')", "2024-05-17 14:30:00"},
        {"ora_trunc_date(" + d + ", 'D')", "2024-05-12 00:00:00"},
        {"ora_trunc_date(" + d + ", 'DAY')", "2024-05-12 00:00:00"},
        {"ora_trunc_date(" + d + ", 'IW')", "2024-05-13 00:00:00"},
        {"ora_trunc_date(" + d + ", 'WW')", "2024-05-13 00:00:00"},
        {"ora_trunc_date(" + d + ", 'W')", "2024-05-15 00:00:00"},
        {"ora_trunc_date(dt('2024-05-12 10:00:00'), 'D')", "2024-05-12 00:00:00"},
        {"ora_trunc_date(dt('1899-12-29 18:00:00'))", "1899-12-29 00:00:00"},
    });
    expectAll({{"ora_trunc_date(" + d + ", 'XX')", "ORA-01821: date format not recognized"}});
}

TEST_F(DateFunctions, RoundDateAtEachUnitsMidpoint)
{
    expectDates({
        {"ora_round_date(dt('2024-05-17 12:00:00'))", "2024-05-18 00:00:00"},
        {"ora_round_date(dt('2024-05-17 11:59:59'))", "2024-05-17 00:00:00"},
        {"ora_round_date(dt('2024-05-16 00:00:00'), 'MM')", "2024-06-01 00:00:00"},
        {"ora_round_date(dt('2024-05-15 23:59:59'), 'MM')", "2024-05-01 00:00:00"},
        {"ora_round_date(dt('2024-12-20 00:00:00'), 'MM')", "2025-01-01 00:00:00"},
        {"ora_round_date(dt('2024-06-30 23:59:59'), 'YYYY')", "2024-01-01 00:00:00"},
        {"ora_round_date(dt('2024-07-01 00:00:00'), 'YYYY')", "2025-01-01 00:00:00"},
        {"ora_round_date(dt('2024-05-16 00:00:00'), 'Q')", "2024-07-01 00:00:00"},
        {"ora_round_date(dt('2024-05-15 00:00:00'), 'Q')", "2024-04-01 00:00:00"},
        {"ora_round_date(dt('2024-05-17 14:30:00'), 'HH24')", "2024-05-17 15:00:00"},
        {"ora_round_date(dt('2024-05-17 14:29:59'), 'HH24')", "2024-05-17 14:00:00"},
        {"ora_round_date(dt('2024-05-17 23:30:00'), 'HH')", "2024-05-18 00:00:00"},
        {"ora_round_date(dt('2024-05-17 14:30:30'), 'MI')", "2024-05-17 14:31:00"},
        {"ora_round_date(dt('2024-05-17 00:00:00'), 'D')", "2024-05-19 00:00:00"},
        {"ora_round_date(dt('2024-05-14 00:00:00'), 'DAY')", "2024-05-12 00:00:00"},
    });
}

TEST_F(DateFunctions, AddMonthsKeepsTheEndOfMonthAndTheTime)
{
    expectDates({
        {"ora_add_months(dt('2024-01-31 00:00:00'), 1)", "2024-02-29 00:00:00"},
        {"ora_add_months(dt('2023-01-31 00:00:00'), 1)", "2023-02-28 00:00:00"},
        {"ora_add_months(dt('2024-02-29 00:00:00'), 1)", "2024-03-31 00:00:00"},
        {"ora_add_months(dt('2024-02-28 00:00:00'), 1)", "2024-03-28 00:00:00"},
        {"ora_add_months(dt('2024-03-31 00:00:00'), -1)", "2024-02-29 00:00:00"},
        {"ora_add_months(dt('2024-04-30 08:00:00'), 1)", "2024-05-31 08:00:00"},
        {"ora_add_months(dt('2024-01-15 10:20:30'), 12)", "2025-01-15 10:20:30"},
        {"ora_add_months(dt('2024-01-31 00:00:00'), -13)", "2022-12-31 00:00:00"},
        {"ora_add_months(dt('2024-01-15 00:00:00'), 1.9)", "2024-02-15 00:00:00"},
        {"ora_last_day(dt('2024-02-10 08:00:00'))", "2024-02-29 08:00:00"},
        {"ora_last_day(dt('2023-02-10 00:00:00'))", "2023-02-28 00:00:00"},
        {"ora_last_day(dt('2024-12-05 23:59:59'))", "2024-12-31 23:59:59"},
    });
}

TEST_F(DateFunctions, MonthsBetweenUsesThirtyOneDayMonthsForTheRest)
{
    expectAll({
        {"ora_months_between(dt('2024-03-15 10:00:00'), dt('2024-01-15 00:00:00'))", "2"},
        {"ora_months_between(dt('2024-02-29 00:00:00'), dt('2024-01-31 00:00:00'))", "1"},
        {"ora_months_between(dt('2024-01-31 00:00:00'), dt('2024-02-29 00:00:00'))", "-1"},
        {"ora_round_num(ora_months_between(dt('2024-03-16 00:00:00'), dt('2024-03-15 00:00:00')), 6)", "r:0.032258"},
        {"ora_round_num(ora_months_between(dt('2024-01-01 00:00:00'), dt('2024-01-02 12:00:00')), 6)", "r:-0.048387"},
    });
}

TEST_F(DateFunctions, DateAddRoundsToWholeSeconds)
{
    expectDates({
        {"ora_date_add(dt('2024-05-17 14:30:00'), 1.5)", "2024-05-19 02:30:00"},
        {"ora_date_add(dt('2024-05-17 14:30:00'), -0.25)", "2024-05-17 08:30:00"},
        {"ora_date_add(dt('2024-05-17 00:00:00'), 1 / 3.0)", "2024-05-17 08:00:00"},
    });
    expectAll({
        {"ora_date_add(dt('2024-05-17 00:00:00'), 0.6 / 86400) = dt('2024-05-17 00:00:01')", "1"},
        {"ora_date_add(dt('2024-05-17 00:00:00'), 1 / 3.0) = dt('2024-05-17 08:00:00')", "1"},
        {"ora_date_add(dt('2024-05-16 23:00:00'), 1 / 24.0) = ora_trunc_date(dt('2024-05-17 14:30:00'))", "1"},
        {"ora_add_months(dt('2024-04-17 14:30:00'), 1) = ora_sysdate()", "1"},
    });
}

TEST_F(DateFunctions, SysdateAndUserComeFromTheSessionForEachStatement)
{
    expectDates({{"ora_sysdate()", "2024-05-17 14:30:00"}});
    expectAll({{"ora_user()", "KORVA"}});

    // One prepared statement run twice must see each run's own time and user.
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ora_sysdate(), ora_user()", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_double(stmt, 0), session.statementTime);
    sqlite3_reset(stmt);
    session.statementTime = 45430.25;
    session.user = QStringLiteral("OUTRO");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_double(stmt, 0), 45430.25);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "OUTRO");
    sqlite3_finalize(stmt);
}

}  // namespace
}  // namespace platform::oradb::test
