#include "sqlfixture.h"

namespace platform::oradb::test {
namespace {

using NumberFormat = OraSql;

constexpr const char* kInvalidNumber = "ORA-01722: invalid number";
constexpr const char* kInvalidModel = "ORA-01481: invalid number format model";

TEST_F(NumberFormat, ZeroFilledFormatsKeepTheSignPosition)
{
    expectAll({
        {"ora_to_char_num(5, '09')", " 05"},
        {"ora_to_char_num(-5, '09')", "-05"},
        {"ora_to_char_num(0, '09')", " 00"},
        {"ora_to_char_num(123, '09')", "###"},
        {"ora_to_char_num(5, 'FM09')", "05"},
        {"ora_to_char_num(7, 'FM00')", "07"},
        {"ora_to_char_num('5', '09')", " 05"},
        {"ora_to_char_num('abc', '09')", kInvalidNumber},
        {"ora_to_char_num(NULL, '09')", "<null>"},
        {"ora_to_char_num(5, NULL)", "<null>"},
    });
}

TEST_F(NumberFormat, GroupedAndDecimalFormatsOfTheTaxTables)
{
    expectAll({
        {"ora_to_char_num(1234.5, 'FM999G999G990D90')", "1,234.50"},
        {"ora_to_char_num(0, 'FM999G999G990D90')", "0.00"},
        {"ora_to_char_num(0.5, 'FM999G999G990D90')", "0.50"},
        {"ora_to_char_num(1234567.891, 'FM999G999G990D90')", "1,234,567.89"},
        {"ora_to_char_num(-1234.5, 'FM999G999G990D90')", "-1,234.50"},
        {"ora_to_char_num(1234.5, '999999999990D99')", "         1234.50"},
        {"ora_trim(ora_to_char_num(2.345, '999999999990D99'))", "2.35"},
        {"ora_length(ora_to_char_num(2.345, '999999999990D99'))", "16"},
        {"ora_to_char_num(1234, '9,999')", " 1,234"},
        {"ora_to_char_num(123, '9,999')", "   123"},
        {"ora_to_char_num(-1234, '9G999')", "-1,234"},
        {"ora_to_char_num(1234, '99G99')", " 12,34"},
    });
    useBrazilianSession();
    expectAll({
        {"ora_to_char_num(1234.5, 'FM999G999G990D90')", "1.234,50"},
        {"ora_to_char_num(2.5, '990D99')", "   2,50"},
        {"ora_to_char_num(1234.5, '9,999.99')", " 1,234.50"},
    });
}

TEST_F(NumberFormat, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    expectAll({
        {"ora_to_char_num(2.5, '9')", " 3"},
        {"ora_to_char_num(-2.5, '9')", "-3"},
        {"ora_to_char_num(0.125, 'FM0D00')", "0.13"},
        {"ora_to_char_num(-0.125, 'FM0D00')", "-0.13"},
        {"ora_to_char_num(1.005, 'FM0D00')", "1.01"},
        {"ora_to_char_num(0.1 + 0.2, 'FM0D0000000000000000')", "0.3000000000000000"},
        {"ora_to_char_num(99.5, '99')", "###"},
        {"ora_to_char_num(9.996, '9D99')", "#####"},
    });
}

TEST_F(NumberFormat, SignCurrencyZeroAndFillModeElements)
{
    expectAll({
        {"ora_to_char_num(5, 'S09')", "+05"},
        {"ora_to_char_num(-5, 'S09')", "-05"},
        {"ora_to_char_num(5, 'S99')", " +5"},
        {"ora_to_char_num(5, '09S')", "05+"},
        {"ora_to_char_num(-5, '09S')", "05-"},
        {"ora_to_char_num(-5, '09MI')", "05-"},
        {"ora_to_char_num(5, '09MI')", "05 "},
        {"ora_to_char_num(5, 'FM09MI')", "05"},
        {"ora_to_char_num(5, '$99')", "  $5"},
        {"ora_to_char_num(-5, '$99')", " -$5"},
        {"ora_to_char_num(0, '999')", "   0"},
        {"ora_to_char_num(0, '99D99')", "   .00"},
        {"ora_to_char_num(0.5, 'D99')", " .50"},
        {"ora_to_char_num(1, 'D99')", "####"},
        {"ora_to_char_num(1.5, '9D99')", " 1.50"},
        {"ora_to_char_num(1.5, 'FM9D99')", "1.5"},
        {"ora_to_char_num(1, 'FM9D99')", "1."},
        {"ora_to_char_num(0, 'B999')", "    "},
        {"ora_to_char_num(5, 'B999')", "   5"},
        {"ora_to_char_num(0.5, 'TM')", ".5"},
    });
}

TEST_F(NumberFormat, InvalidModelsAreRejected)
{
    expectAll({
        {"ora_to_char_num(5, '9X9')", kInvalidModel},
        {"ora_to_char_num(5, 'G99')", kInvalidModel},
        {"ora_to_char_num(5, '9D9D9')", kInvalidModel},
        {"ora_to_char_num(5, '9D9G9')", kInvalidModel},
        {"ora_to_char_num(5, 'FM')", kInvalidModel},
    });
}

TEST_F(NumberFormat, WithoutFormatAsToCharOfTheNumber)
{
    expectAll({
        {"ora_to_char_num(0.5)", ".5"},
        {"ora_to_char_num(-0.5)", "-.5"},
        {"ora_to_char_num(10)", "10"},
        {"ora_to_char_num(1.10)", "1.1"},
        {"ora_to_char_num(0)", "0"},
        {"ora_to_char_num(0.0)", "0"},
        {"ora_to_char_num(1e-5)", ".00001"},
        {"ora_to_char_num(-123.456)", "-123.456"},
    });
    useBrazilianSession();
    expectAll({{"ora_to_char_num(0.5)", ",5"}, {"ora_to_char_num(-1234.5)", "-1234,5"}});
}

TEST_F(NumberFormat, ImplicitConversionOfTextToNumber)
{
    expectAll({
        {"ora_num('12')", "12"},
        {"ora_num(' 12 ')", "12"},
        {"ora_num('-1.5')", "r:-1.5"},
        {"ora_num('+3')", "3"},
        {"ora_num('1e3')", "1000"},
        {"ora_num('1.5E-1')", "r:0.15"},
        {"ora_num('.5')", "r:0.5"},
        {"ora_num('5.')", "5"},
        {"ora_num(7)", "7"},
        {"ora_num(2.5)", "r:2.5"},
        {"ora_num(2.0)", "2"},
        {"ora_num('')", "<null>"},
        {"ora_num('1,5')", kInvalidNumber},
        {"ora_num('1,234')", kInvalidNumber},
        {"ora_num('abc')", kInvalidNumber},
        {"ora_num('1 2')", kInvalidNumber},
        {"ora_num('-')", kInvalidNumber},
        {"ora_num('.')", kInvalidNumber},
        {"ora_num('1e')", kInvalidNumber},
        {"ora_num(x'31')", kInvalidNumber},
    });
    useBrazilianSession();
    expectAll({{"ora_num('1,5')", "r:1.5"}, {"ora_num('-0,25')", "r:-0.25"}, {"ora_num('1.5')", kInvalidNumber}});
}

TEST_F(NumberFormat, ToNumberFollowsTheFormatModel)
{
    expectAll({
        {"ora_to_number(' 42 ')", "42"},
        {"ora_to_number(5)", "5"},
        {"ora_to_number('x')", kInvalidNumber},
        {"ora_to_number('1,234.50', '9G999D99')", "r:1234.5"},
        {"ora_to_number('1234.5', '9G999D99')", "r:1234.5"},
        {"ora_to_number('12345', '999')", kInvalidNumber},
        {"ora_to_number('1.55', '9D9')", kInvalidNumber},
        {"ora_to_number('-12', 'S99')", "-12"},
        {"ora_to_number('+12', 'S99')", "12"},
        {"ora_to_number('12-', '99MI')", "-12"},
        {"ora_to_number('$12', '$99')", "12"},
        {"ora_to_number('1a', '99')", kInvalidNumber},
    });
    useBrazilianSession();
    expectAll({{"ora_to_number('1.234,50', '9G999D99')", "r:1234.5"}, {"ora_to_number('1,5')", "r:1.5"}});
}

}  // namespace
}  // namespace platform::oradb::test
