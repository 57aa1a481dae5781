#include "platform/oradb/functions/decimalarithmetic.h"

#include "platform/oradb/functions/oraerror.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::oradb {

namespace {

__extension__ using UInt128 = unsigned __int128;

constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::array<UInt128, 39> makePow10()
{
    std::array<UInt128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<UInt128, 39> kPow10Wide = makePow10();

constexpr std::array<std::uint64_t, 20> makePow10Narrow()
{
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<std::uint64_t, 20> kPow10Narrow = makePow10Narrow();

// The most digits a coefficient keeps, so that two of them still add up
// inside 128 bits (which end a little past 1.7 x 10^38).
constexpr int kMaxDigits = 37;

// Below 2^51 a double times a power of ten lands within a quarter of the
// integer it stands for, so rounding it finds that integer.
constexpr double kExactScaled = 2251799813685248.0;
constexpr double kExactDouble = 9007199254740992.0;  // 2^53
constexpr std::uint64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void overflow() { throw OraError("ORA-01426: numeric overflow"); }

int digitCount(UInt128 u)
{
    int n = 1;
    while (n < static_cast<int>(kPow10Wide.size()) && u >= kPow10Wide[static_cast<std::size_t>(n)])
        ++n;
    return n;
}

UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

Int128 withSign(UInt128 u, bool negative) { return negative ? -static_cast<Int128>(u) : static_cast<Int128>(u); }

// coefficient x 10^shift when it keeps within kMaxDigits.
bool shifted(Int128 coefficient, int shift, Int128& out)
{
    if (shift == 0 || coefficient == 0) {
        out = coefficient;
        return true;
    }
    const UInt128 u = magnitude(coefficient);
    // A 64-bit coefficient has at most 19 digits: no need to count them.
    if (!(shift <= kMaxDigits - 19 && u <= kInt64Max) && digitCount(u) + shift > kMaxDigits)
        return false;
    out = coefficient * static_cast<Int128>(kPow10Wide[static_cast<std::size_t>(shift)]);
    return true;
}

// The digits of u, for the correctly rounded reading of from_chars.
char* writeDigits(char* out, UInt128 u)
{
    constexpr std::uint64_t kSplit = 10000000000000000000ULL;  // 10^19
    if (u < kSplit)
        return std::to_chars(out, out + 20, static_cast<std::uint64_t>(u)).ptr;
    out = writeDigits(out, u / kSplit);
    char low[20];
    const auto lowValue = static_cast<std::uint64_t>(u % kSplit);
    char* end = std::to_chars(low, low + sizeof low, lowValue).ptr;
    const long width = end - low;
    for (long pad = width; pad < 19; ++pad)
        *out++ = '0';
    for (char* p = low; p < end; ++p)
        *out++ = *p;
    return out;
}

// The double nearest to u x 10^exponent, read from its decimal text.
Number nearestDouble(UInt128 u, int exponent, bool negative)
{
    char text[64];
    char* end = writeDigits(text, u);
    const int digits = static_cast<int>(end - text);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec == std::errc::result_out_of_range) {
        if (digits + exponent > 0)
            overflow();
        return Number::ofInt(0);  // below the smallest double: Oracle's underflow gives 0 too
    }
    if (!std::isfinite(v))
        overflow();
    return Number::ofDouble(negative ? -v : v);
}

// A whole number past 64 bits: a double when it holds every digit.
Number largeWhole(UInt128 u, int exponent, bool negative, bool exact)
{
    while (u % 10 == 0) {
        u /= 10;
        ++exponent;
    }
    if (digitCount(u) > 15) {
        if (exact)
            overflow();
        return nearestDouble(u, exponent, negative);
    }
    if (exponent <= 22) {
        const double v = static_cast<double>(static_cast<std::uint64_t>(u)) * kPow10[static_cast<std::size_t>(exponent)];
        if (!std::isfinite(v))
            overflow();
        return Number{false, 0, negative ? -v : v};
    }
    return nearestDouble(u, exponent, negative);
}

Number wholeOf(UInt128 u, int exponent, bool negative, bool exact)
{
    const std::uint64_t limit = kInt64Max + (negative ? 1 : 0);
    if (exponent <= 18 && u <= limit) {
        const auto small = static_cast<std::uint64_t>(u);
        const std::uint64_t unit = kPow10Narrow[static_cast<std::size_t>(exponent)];
        if (small <= limit / unit) {
            const std::uint64_t v = small * unit;
            return Number::ofInt(negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v));
        }
    }
    return largeWhole(u, exponent, negative, exact);
}

// An operand that is exactly what was written: an integer, or a decimal
// of up to 15 digits (more is the noise of a double or past its precision).
bool exactOperand(const Number& n, const ScaledDecimal& d)
{
    return n.isInt || magnitude(d.coefficient) < kPow10Wide[15];
}

// a / b on exact decimals: exact when the quotient ends, otherwise with
// enough digits (and a sticky last digit) to round to the nearest double.
Number divideScaled(Int128 a, int aExponent, Int128 b, int bExponent, bool exact)
{
    const bool negative = (a < 0) != (b < 0);
    UInt128 n = magnitude(a);
    const UInt128 d = magnitude(b);
    const int shift = std::max(0, kMaxDigits - digitCount(n));
    n *= kPow10Wide[static_cast<std::size_t>(shift)];
    const UInt128 q = n / d;
    const UInt128 r = n % d;
    const int exponent = aExponent - bExponent - shift;
    if (r == 0)
        return compose(withSign(q, negative), exponent, exact);
    return compose(withSign(q * 10 + 1, negative), exponent - 1, false);
}


}  // namespace

bool decompose(const Number& n, ScaledDecimal& out)
{
    if (n.isInt) {
        out = {n.i, 0};
        return true;
    }
    const double x = n.d;
    if (!std::isfinite(x))
        return false;
    if (x == 0) {
        out = {0, 0};
        return true;
    }
    const double ax = std::fabs(x);
    if (ax < kExactScaled) {
        // Few decimals, as money and rates have: the fewest digits after the
        // point that read back as this double.
        for (std::size_t k = 0; k < kPow10.size(); ++k) {
            const double scaled = ax * kPow10[k];
            if (scaled >= kExactScaled)
                break;
            // Rounded to the nearest integer: exact below 2^51, and inline
            // where nearbyint would be a library call.
            const double whole = (scaled + 6755399441055744.0) - 6755399441055744.0;
            // The integer a decimal of k places stands on lies within about
            // one part in 2^52 of the scaled value: farther, no need to
            // divide to know this k is not it.
            if (std::fabs(scaled - whole) > scaled * 4.440892098500626e-16)
                continue;
            if (whole / kPow10[k] == ax) {
                const auto c = static_cast<std::int64_t>(whole);
                out = {x < 0 ? -c : c, -static_cast<int>(k)};
                return true;
            }
        }
    }
    // Otherwise the shortest decimal that reads back as it (up to 17 digits).
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, ax, std::chars_format::scientific);
    std::int64_t coefficient = 0;
    int digits = 0;
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            coefficient = coefficient * 10 + (*p - '0');
            ++digits;
        }
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, result.ptr, exponent);
    }
    out = {x < 0 ? -coefficient : coefficient, exponent - (digits - 1)};
    return true;
}

Number compose(Int128 coefficient, int exponent, bool exact)
{
    if (coefficient == 0)
        return Number::ofInt(0);
    const bool negative = coefficient < 0;
    const UInt128 u = magnitude(coefficient);
    if (exponent >= 0)
        return wholeOf(u, exponent, negative, exact);
    const int places = -exponent;
    if (u <= std::numeric_limits<std::uint64_t>::max()) {
        const auto small = static_cast<std::uint64_t>(u);
        if (places < static_cast<int>(kPow10Narrow.size())) {
            const std::uint64_t unit = kPow10Narrow[static_cast<std::size_t>(places)];
            if (small % unit == 0)
                return wholeOf(small / unit, 0, negative, exact);
        }
        if (places < static_cast<int>(kPow10.size()) && small < static_cast<std::uint64_t>(kExactDouble)) {
            // Both exact as doubles: one correctly rounded division.
            const double v = static_cast<double>(small) / kPow10[static_cast<std::size_t>(places)];
            return Number{false, 0, negative ? -v : v};
        }
    } else if (places < static_cast<int>(kPow10Wide.size())) {
        const UInt128 unit = kPow10Wide[static_cast<std::size_t>(places)];
        if (u % unit == 0)
            return wholeOf(u / unit, 0, negative, exact);
    }
    return nearestDouble(u, exponent, negative);
}

Number add(const Number& a, const Number& b)
{
    if (a.isInt && b.isInt) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(a.i, b.i, &sum))
            return Number::ofInt(sum);
        return compose(static_cast<Int128>(a.i) + b.i, 0);
    }
    ScaledDecimal x;
    ScaledDecimal y;
    if (!decompose(a, x) || !decompose(b, y))
        overflow();
    const int exponent = std::min(x.exponent, y.exponent);
    Int128 cx = 0;
    Int128 cy = 0;
    if (!shifted(x.coefficient, x.exponent - exponent, cx) || !shifted(y.coefficient, y.exponent - exponent, cy)) {
        // Magnitudes so far apart that the smaller one is below the
        // larger one's last digit: the binary sum rounds as the exact one.
        const double v = a.toDouble() + b.toDouble();
        if (!std::isfinite(v))
            overflow();
        return Number::ofDouble(v);
    }
    return compose(cx + cy, exponent, exactOperand(a, x) && exactOperand(b, y));
}

Number subtract(const Number& a, const Number& b)
{
    if (b.isInt && b.i == std::numeric_limits<std::int64_t>::min()) {
        if (a.isInt)
            return compose(static_cast<Int128>(a.i) - b.i, 0);
        return add(add(a, Number::ofInt(std::numeric_limits<std::int64_t>::max())), Number::ofInt(1));
    }
    return add(a, b.isInt ? Number::ofInt(-b.i) : Number{false, 0, -b.d});
}

Number multiply(const Number& a, const Number& b)
{
    if (a.isInt && b.isInt) {
        std::int64_t product = 0;
        if (!__builtin_mul_overflow(a.i, b.i, &product))
            return Number::ofInt(product);
        return compose(static_cast<Int128>(a.i) * b.i, 0);
    }
    ScaledDecimal x;
    ScaledDecimal y;
    if (!decompose(a, x) || !decompose(b, y))
        overflow();
    return compose(static_cast<Int128>(x.coefficient) * y.coefficient, x.exponent + y.exponent,
                   exactOperand(a, x) && exactOperand(b, y));
}

Number divide(const Number& a, const Number& b)
{
    if (b.isZero())
        throw OraError("ORA-01476: divisor is equal to zero");
    if (a.isInt && b.isInt && b.i != -1 && a.i % b.i == 0)
        return Number::ofInt(a.i / b.i);
    ScaledDecimal x;
    ScaledDecimal y;
    if (!decompose(a, x) || !decompose(b, y))
        overflow();
    return divideScaled(x.coefficient, x.exponent, y.coefficient, y.exponent, exactOperand(a, x) && exactOperand(b, y));
}

Number normalized(const Number& n)
{
    if (n.isInt || !std::isfinite(n.d))
        return n;
    ScaledDecimal d;
    decompose(n, d);
    if (magnitude(d.coefficient) < kPow10Wide[15])
        return n;
    Decimal rounded = Decimal::ofDouble(n.d);  // 15 significant digits
    return rounded.toNumber();
}

void DecimalSum::add(const Number& n)
{
    ++count;
    if (approximate) {
        approximation += n.toDouble();
        return;
    }
    ScaledDecimal d;
    if (!decompose(n, d))
        overflow();
    inexactTerm = inexactTerm || !exactOperand(n, d);
    if (!any) {
        coefficient = d.coefficient;
        exponent = d.exponent;
        any = true;
        return;
    }
    const int common = std::min(exponent, d.exponent);
    Int128 total = 0;
    Int128 term = 0;
    if (shifted(coefficient, exponent - common, total) && shifted(d.coefficient, d.exponent - common, term)) {
        total += term;
        if (magnitude(total) < kPow10Wide[kMaxDigits]) {
            coefficient = total;
            exponent = common;
            return;
        }
    }
    // Past 37 digits no decimal sum fits; the rest is added as doubles.
    approximation = compose(coefficient, exponent).toDouble() + n.toDouble();
    approximate = true;
}

Number DecimalSum::total() const
{
    if (!approximate)
        return compose(coefficient, exponent, !inexactTerm);
    if (!std::isfinite(approximation))
        overflow();
    return Number::ofDouble(approximation);
}

Number DecimalSum::average() const
{
    if (approximate)
        return divide(total(), Number::ofInt(count));
    return divideScaled(coefficient, exponent, count, 0, !inexactTerm);
}

}  // namespace platform::oradb
