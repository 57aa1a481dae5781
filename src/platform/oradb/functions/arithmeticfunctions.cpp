// Arithmetic, rounding and the SUM and AVG aggregates as SQLite functions,
// on NUMBER's decimal values (decimalarithmetic.h).

#include "platform/oradb/functions/decimalarithmetic.h"
#include "platform/oradb/functions/numericfunctions.h"
#include "platform/oradb/functions/sqlcall.h"

#include <algorithm>
#include <memory>
#include <new>

namespace platform::oradb::detail {

namespace {

void numFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultNumber(c.number(0));
}

template <Number (*Op)(const Number&, int)>
void roundingFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const long long digits = c.argc > 1 ? c.integer(1) : 0;
    c.resultNumber(Op(c.number(0), static_cast<int>(std::clamp(digits, -400LL, 400LL))));
}

template <Number (*Op)(const Number&, const Number&)>
void binaryFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultNumber(Op(c.number(0), c.number(1)));
}

template <Number (*Op)(const Number&)>
void unaryFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultNumber(Op(c.number(0)));
}

void signFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const Number n = c.number(0);
    c.resultInteger(n.isZero() ? 0 : n.isNegative() ? -1 : 1);
}

// The general way of each chain: one exact sum of all the terms, or the
// products left to right.
Number sumOfArguments(const Call& c)
{
    if (c.argc == 2)
        return add(c.number(0), c.number(1));
    DecimalSum sum{};
    for (int i = 0; i < c.argc; ++i)
        sum.add(c.number(i));
    return sum.total();
}

Number productOfArguments(const Call& c)
{
    Number result = c.number(0);
    for (int i = 1; i < c.argc; ++i)
        result = multiply(result, c.number(i));
    return result;
}

// a + b + c ... (the translator writes a - b as a + (-b)) and a * b * c ...
// Integers that stay within 64 bits take the short way.
template <Number (*General)(const Call&), bool (*IntOp)(std::int64_t, std::int64_t, std::int64_t*)>
void chainFn(const Call& c)
{
    std::int64_t acc = 0;
    int k = 0;
    for (; k < c.argc; ++k) {
        const int type = sqlite3_value_type(c.argv[k]);
        if (type == SQLITE_NULL)
            return c.resultNull();
        if (type != SQLITE_INTEGER)
            break;
        const std::int64_t v = sqlite3_value_int64(c.argv[k]);
        if (k == 0)
            acc = v;
        else if (IntOp(acc, v, &acc))
            break;
    }
    if (k == c.argc)
        return c.resultInteger(acc);
    if (c.anyNull())
        return c.resultNull();
    c.resultNumber(General(c));
}

bool addInts(std::int64_t a, std::int64_t b, std::int64_t* out) { return __builtin_add_overflow(a, b, out); }
bool mulInts(std::int64_t a, std::int64_t b, std::int64_t* out) { return __builtin_mul_overflow(a, b, out); }

// ---- SUM and AVG ----

SessionSettings& sessionOf(sqlite3_context* ctx) { return *static_cast<SessionSettings*>(sqlite3_user_data(ctx)); }

// The sum in SQLite's aggregate memory, which is zeroed but only 8-byte
// aligned: a flag byte, then the sum at the next 16-byte boundary, made on
// the first row. Null when SQLite has no memory for it (or, at the end, no
// row came).
DecimalSum* aggregateSum(sqlite3_context* ctx, bool create)
{
    constexpr int kBytes = static_cast<int>(sizeof(DecimalSum) + alignof(DecimalSum));
    auto* memory = static_cast<unsigned char*>(sqlite3_aggregate_context(ctx, create ? kBytes : 0));
    if (!memory)
        return nullptr;
    void* place = memory + 1;
    std::size_t space = kBytes - 1;
    std::align(alignof(DecimalSum), sizeof(DecimalSum), place, space);
    if (*memory == 0) {
        if (!create)
            return nullptr;
        *memory = 1;
        return new (place) DecimalSum{};
    }
    return std::launder(static_cast<DecimalSum*>(place));
}

void sumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        const Call c{ctx, argc, argv, sessionOf(ctx)};
        if (c.isNull(0))
            return;
        const Number n = c.number(0);
        if (DecimalSum* sum = aggregateSum(ctx, true))
            sum->add(n);
        else
            sqlite3_result_error_nomem(ctx);
    } catch (const OraError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool Average>
void sumFinal(sqlite3_context* ctx)
{
    try {
        const Call c{ctx, 0, nullptr, sessionOf(ctx)};
        const DecimalSum* sum = aggregateSum(ctx, false);
        if (!sum || sum->count == 0)
            return c.resultNull();
        c.resultNumber(Average ? sum->average() : sum->total());
    } catch (const OraError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

const Function kArithmetic[] = {
    {"ora_num", 1, 1, entry<numFn>},
    {"ora_add", 1, -1, entry<chainFn<sumOfArguments, addInts>>},
    {"ora_mul", 1, -1, entry<chainFn<productOfArguments, mulInts>>},
    {"ora_div", 2, 2, entry<binaryFn<divide>>},
    {"ora_trunc_num", 1, 2, entry<roundingFn<truncNumber>>},
    {"ora_round_num", 1, 2, entry<roundingFn<roundNumber>>},
    {"ora_mod", 2, 2, entry<binaryFn<modulo>>},
    {"ora_abs", 1, 1, entry<unaryFn<absolute>>},
    {"ora_sign", 1, 1, entry<signFn>},
    {"ora_ceil", 1, 1, entry<unaryFn<ceiling>>},
    {"ora_floor", 1, 1, entry<unaryFn<floorOf>>},
    {"ora_power", 2, 2, entry<binaryFn<power>>},
    {"ora_sqrt", 1, 1, entry<unaryFn<squareRoot>>},
};

}  // namespace

void registerArithmeticFunctions(sqlite3* db, SessionSettings* session)
{
    registerFunctions(db, session, kArithmetic, std::size(kArithmetic));
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "ora_sum", 1, flags, session, nullptr, sumStep, sumFinal<false>, nullptr);
    sqlite3_create_function_v2(db, "ora_avg", 1, flags, session, nullptr, sumStep, sumFinal<true>, nullptr);
}

}  // namespace platform::oradb::detail
