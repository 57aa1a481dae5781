#include "sqlfixture.h"

namespace platform::oradb::test {
namespace {

using NumericFunctions = OraSql;

TEST_F(NumericFunctions, RoundIsHalfAwayFromZeroWithNegativeDigits)
{
    expectAll({
        {"ora_round_num(2.5)", "3"},
        {"ora_round_num(-2.5)", "-3"},
        {"ora_round_num(0.5)", "1"},
        {"ora_round_num(2.345, 2)", "r:2.35"},
        {"ora_round_num(-2.345, 2)", "r:-2.35"},
        {"ora_round_num(1.005, 2)", "r:1.01"},
        {"ora_round_num(1234.5678, -2)", "1200"},
        {"ora_round_num(1250, -2)", "1300"},
        {"ora_round_num(1249, -2)", "1200"},
        {"ora_round_num(-1250, -2)", "-1300"},
        {"ora_round_num(5, -1)", "10"},
        {"ora_round_num(123, -5)", "0"},
        {"ora_round_num(9.99, 1)", "10"},
        {"ora_round_num('2.5')", "3"},
        {"ora_round_num(2.5, NULL)", "<null>"},
    });
}

TEST_F(NumericFunctions, TruncCutsTowardZero)
{
    expectAll({
        {"ora_trunc_num(2.99)", "2"},
        {"ora_trunc_num(-2.99)", "-2"},
        {"ora_trunc_num(1234.5678, 2)", "r:1234.56"},
        {"ora_trunc_num(1299, -2)", "1200"},
        {"ora_trunc_num(-1299, -2)", "-1200"},
        {"ora_trunc_num(0.999, 1)", "r:0.9"},
        {"ora_trunc_num(4.35 * 100)", "435"},
    });
}

TEST_F(NumericFunctions, DivisionGivesDecimalsAndRefusesZero)
{
    expectAll({
        {"ora_div(7, 2)", "r:3.5"},
        {"ora_div(-7, 2)", "r:-3.5"},
        {"ora_div(6, 3)", "2"},
        {"ora_div(7.5, 2.5)", "3"},
        {"ora_div('9', 3)", "3"},
        {"ora_div(1, 0)", "ORA-01476: divisor is equal to zero"},
        {"ora_div(0, 0.0)", "ORA-01476: divisor is equal to zero"},
        {"ora_div(NULL, 0)", "<null>"},
    });
}

TEST_F(NumericFunctions, ModKeepsTheDividendsSign)
{
    expectAll({
        {"ora_mod(11, 4)", "3"},
        {"ora_mod(-11, 4)", "-3"},
        {"ora_mod(11, -4)", "3"},
        {"ora_mod(11, 0)", "11"},
        {"ora_mod(5.5, 2)", "r:1.5"},
        {"ora_mod(-5.5, 2)", "r:-1.5"},
        {"ora_mod(0.3, 0.1)", "0"},
        {"ora_mod(1, 0.3)", "r:0.1"},
    });
}

TEST_F(NumericFunctions, GreatestAndLeastCompareAsTheFirstArgument)
{
    expectAll({
        {"ora_greatest(1, 5, 3)", "5"},
        {"ora_least(1, 5, 3)", "1"},
        {"ora_greatest(2.5, 2)", "r:2.5"},
        {"ora_greatest(10, '9')", "10"},
        {"ora_greatest('10', 9)", "9"},
        {"ora_greatest('b', 'a', 'c')", "c"},
        {"ora_least('ação', 'acao')", "acao"},
        {"ora_greatest(1, NULL, 3)", "<null>"},
        {"ora_least('a', '')", "<null>"},
        {"ora_greatest(1, 'x')", "ORA-01722: invalid number"},
    });
}

TEST_F(NumericFunctions, SmallFunctions)
{
    expectAll({
        {"ora_abs(-5)", "5"},
        {"ora_abs(-2.5)", "r:2.5"},
        {"ora_sign(-3)", "-1"},
        {"ora_sign(0)", "0"},
        {"ora_sign(0.1)", "1"},
        {"ora_ceil(2.1)", "3"},
        {"ora_ceil(-2.1)", "-2"},
        {"ora_floor(-2.1)", "-3"},
        {"ora_floor(2.9)", "2"},
        {"ora_power(2, 10)", "1024"},
        {"ora_power(2, -1)", "r:0.5"},
        {"ora_power(-8, 0.5)", "ORA-01428: argument '.5' is out of range"},
        {"ora_sqrt(16)", "4"},
        {"ora_sqrt(-1)", "ORA-01428: argument '-1' is out of range"},
    });
}

}  // namespace
}  // namespace platform::oradb::test
