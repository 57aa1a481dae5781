#include "sqlfixture.h"

namespace platform::oradb::test {
namespace {

using DecimalArithmetic = OraSql;

TEST_F(DecimalArithmetic, OperatorsWorkOnTheDecimalsTheDoublesStandFor)
{
    expectAll({
        {"ora_add(0.1, 0.2)", "r:0.3"},
        {"ora_add(0.1, 0.2, -0.3)", "0"},
        {"ora_add(0.5, 0.5)", "1"},  // whole: an integer, as NUMBER is stored
        {"ora_add(5, '0.5')", "r:5.5"},
        {"ora_add(1, NULL, 2)", "<null>"},
        {"ora_mul(1.1, 1.1)", "r:1.21"},
        {"ora_mul(-0.1, 3)", "r:-0.3"},
        {"ora_mul(2, 3, 7)", "42"},
        {"ora_div(1, 3)", "r:0.3333333333333333"},
        {"ora_div(2, 3)", "r:0.6666666666666666"},
        {"ora_div(0.3, 0.1)", "3"},
        {"ora_div(9007199254740993, 1)", "9007199254740993"},
        {"ora_power(1.1, 2)", "r:1.21"},
        {"ora_power(2, -2)", "r:0.25"},
        {"ora_power(4, 0.5)", "2"},
        // Magnitudes too far apart for one decimal, and results below the
        // smallest double: as the nearest double.
        {"ora_add(1e300, 1)", "r:1e+300"},
        {"ora_add(1e-300, 1)", "1"},
        {"ora_mul(1e-200, 1e-200)", "0"},
        // A double of 16 or 17 digits is already approximate: rounded, not refused.
        {"ora_mul(1.2345678901234567e20, 2)", "r:246913578024691335168"},
        // Exact operands whose whole result no 64-bit integer or double holds: refused.
        {"ora_add(9223372036854775807, 1)", "ORA-01426: numeric overflow"},
        {"ora_add(1e20, 1)", "ORA-01426: numeric overflow"},
        {"ora_mul(1e20, 3)", "r:3e+20"},
        {"ora_power(2, 64)", "ORA-01426: numeric overflow"},
        {"ora_mul(1e300, 1e10)", "ORA-01426: numeric overflow"},
        {"ora_num('1e400')", "ORA-01426: numeric overflow"},
        {"ora_num('9223372036854775807')", "9223372036854775807"},
        {"ora_num('-9223372036854775808')", "-9223372036854775808"},
        {"ora_num('1e-400')", "0"},
        // Rounding and comparing keep integers too.
        {"ora_round_num(9223372036854775807, -1)", "ORA-01426: numeric overflow"},
        {"ora_round_num(9223372036854775000, -3)", "9223372036854775000"},
        {"ora_greatest(9007199254740992.0, 9007199254740993)", "9007199254740993"},
    });
}

TEST_F(DecimalArithmetic, SumAndAverageAreExact)
{
    const std::string tenths = "(SELECT 0.1 v UNION ALL SELECT 0.2 UNION ALL SELECT 0.3 UNION ALL SELECT 0.4)";
    expectAll({
        {"(SELECT ora_sum(v) FROM " + tenths + ")", "1"},
        {"(SELECT ora_avg(v) FROM " + tenths + ")", "r:0.25"},
        {"(SELECT ora_sum(v) FROM (SELECT 1e30 v UNION ALL SELECT 1 UNION ALL SELECT -1e30))", "1"},
        {"(SELECT ora_sum(v) FROM (SELECT NULL v UNION ALL SELECT NULL))", "<null>"},
        {"(SELECT ora_avg(v) FROM (SELECT 1 v UNION ALL SELECT 2 UNION ALL SELECT NULL))", "r:1.5"},
        // Past 37 digits the sum goes on as doubles.
        {"(SELECT ora_sum(v) FROM (SELECT 1e300 v UNION ALL SELECT 1e-300))", "r:1e+300"},
    });
}

}  // namespace
}  // namespace platform::oradb::test
