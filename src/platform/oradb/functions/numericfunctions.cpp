#include "platform/oradb/functions/numericfunctions.h"

#include "platform/oradb/functions/decimal.h"
#include "platform/oradb/functions/decimalarithmetic.h"
#include "platform/oradb/functions/numberformat.h"
#include "platform/oradb/functions/oraerror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::oradb {

namespace {

// value * 10^-exponent as an integer, when it fits in 36 digits.
bool scaled(const Decimal& d, int exponent, Int128& out)
{
    const int zeros = d.pointPos - static_cast<int>(d.digits.size()) - exponent;
    if (static_cast<int>(d.digits.size()) + zeros > 36)
        return false;
    out = 0;
    for (char c : d.digits)
        out = out * 10 + (c - '0');
    for (int k = 0; k < zeros; ++k)
        out *= 10;
    if (d.negative)
        out = -out;
    return true;
}

[[noreturn]] void outOfRange(const Number& n)
{
    throw OraError("ORA-01428: argument '" + numberText(n, QLatin1Char('.')) + "' is out of range");
}

}  // namespace

Number checkedResult(double v)
{
    if (!std::isfinite(v))
        throw OraError("ORA-01426: numeric overflow");
    return Number::ofDouble(v);
}

Number roundNumber(const Number& n, int digits)
{
    if (n.isInt && digits >= 0)
        return n;
    Decimal d = Decimal::of(n);
    d.roundToPlaces(digits);
    return d.toNumber();
}

Number truncNumber(const Number& n, int digits)
{
    if (n.isInt && digits >= 0)
        return n;
    Decimal d = Decimal::of(n);
    d.roundToPlaces(digits, true);
    return d.toNumber();
}

Number modulo(const Number& a, const Number& b)
{
    if (b.isZero())
        return a;
    if (a.isInt && b.isInt)
        return Number::ofInt(b.i == -1 ? 0 : a.i % b.i);
    // On the decimal values, as Oracle does: MOD(0.3, 0.1) is 0, where fmod
    // of the binary doubles would give almost 0.1.
    const Decimal x = Decimal::of(a);
    const Decimal y = Decimal::of(b);
    const int exponent = std::min(x.pointPos - static_cast<int>(x.digits.size()),
                                  y.pointPos - static_cast<int>(y.digits.size()));
    Int128 sx = 0;
    Int128 sy = 0;
    if (scaled(x, exponent, sx) && scaled(y, exponent, sy)) {
        const Int128 r = sx % sy;
        return Decimal::ofScaled(r < 0 ? -r : r, r < 0, exponent).toNumber();
    }
    return checkedResult(std::fmod(a.toDouble(), b.toDouble()));
}

Number absolute(const Number& n)
{
    if (n.isInt)
        return n.i == std::numeric_limits<std::int64_t>::min() ? Number::ofDouble(-static_cast<double>(n.i))
                                                               : Number::ofInt(n.i < 0 ? -n.i : n.i);
    return Number::ofDouble(std::fabs(n.d));
}

Number ceiling(const Number& n)
{
    return n.isInt ? n : Number::ofDouble(std::ceil(n.d));
}

Number floorOf(const Number& n)
{
    return n.isInt ? n : Number::ofDouble(std::floor(n.d));
}

Number power(const Number& base, const Number& exponent)
{
    const double b = base.toDouble();
    const double e = exponent.toDouble();
    // Oracle allows a negative base only with a whole exponent.
    if (b < 0 && e != std::trunc(e))
        outOfRange(exponent);
    if (b == 0 && e < 0)
        outOfRange(exponent);
    if (exponent.isInt && exponent.i != std::numeric_limits<std::int64_t>::min()) {
        // By squaring, on the decimal values.
        Number result = Number::ofInt(1);
        Number square = base;
        for (std::uint64_t n = static_cast<std::uint64_t>(exponent.i < 0 ? -exponent.i : exponent.i); n > 0; n >>= 1) {
            if (n & 1)
                result = multiply(result, square);
            if (n > 1)
                square = multiply(square, square);
        }
        return exponent.i < 0 ? divide(Number::ofInt(1), result) : result;
    }
    return checkedResult(std::pow(b, e));
}

Number squareRoot(const Number& n)
{
    if (n.isNegative())
        outOfRange(n);
    return checkedResult(std::sqrt(n.toDouble()));
}

int compareNumbers(const Number& a, const Number& b)
{
    if (a.isInt && b.isInt)
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    // An x86 long double holds every 64-bit integer and every double.
    const long double x = a.isInt ? static_cast<long double>(a.i) : a.d;
    const long double y = b.isInt ? static_cast<long double>(b.i) : b.d;
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace platform::oradb
