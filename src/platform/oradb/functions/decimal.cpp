#include "platform/oradb/functions/decimal.h"

#include "platform/oradb/functions/decimalarithmetic.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::oradb {

Decimal Decimal::of(const Number& n)
{
    return n.isInt ? ofInt(n.i) : ofDouble(n.d);
}

Decimal Decimal::ofInt(std::int64_t v)
{
    Decimal r;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    const char* p = buf;
    if (*p == '-') {
        r.negative = true;
        ++p;
    }
    r.digits.assign(p, static_cast<std::size_t>(end - p));
    r.pointPos = static_cast<int>(r.digits.size());
    r.normalize();
    return r;
}

Decimal Decimal::ofScaled(Int128 magnitude, bool negative, int exponent)
{
    Decimal r;
    while (magnitude > 0) {
        r.digits.insert(r.digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    r.negative = negative;
    r.pointPos = static_cast<int>(r.digits.size()) + exponent;
    r.normalize();
    return r;
}

Decimal Decimal::ofDouble(double v)
{
    Decimal r;
    if (v == 0.0 || !std::isfinite(v))
        return r;
    // Correctly rounded to kDoubleDigits significant digits.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                   kDoubleDigits - 1);
    const char* p = buf;
    if (*p == '-') {
        r.negative = true;
        ++p;
    }
    while (p < end && *p != 'e') {
        if (*p != '.')
            r.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    r.pointPos = exponent + 1;
    r.normalize();
    return r;
}

void Decimal::normalize()
{
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        digits.erase(0, lead);
        pointPos -= static_cast<int>(lead);
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        negative = false;
        pointPos = 0;
    }
}

void Decimal::keepDigits(int keep, bool truncate)
{
    const int size = static_cast<int>(digits.size());
    if (keep >= size)
        return;
    if (keep < 0) {
        digits.clear();
        normalize();
        return;
    }
    const bool up = !truncate && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    normalize();
}

void Decimal::roundToPlaces(int places, bool truncate)
{
    if (digits.empty())
        return;
    keepDigits(pointPos + places, truncate);
}

void Decimal::roundToSignificant(int count)
{
    keepDigits(count, false);
}

int Decimal::digitAt(int position) const
{
    // Digit index in `digits` for the given decimal position.
    const int index = pointPos - 1 - position;
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return 0;
    return digits[static_cast<std::size_t>(index)] - '0';
}

Number Decimal::toNumber() const
{
    if (digits.empty())
        return Number::ofInt(0);
    // Exactly, through the rules of NUMBER's arithmetic: an integer within
    // 64 bits, else the nearest double (ORA-01426 for a whole number past
    // 64 bits that no double holds).
    if (digits.size() <= 37) {
        Int128 coefficient = 0;
        for (char c : digits)
            coefficient = coefficient * 10 + (c - '0');
        return compose(negative ? -coefficient : coefficient, pointPos - static_cast<int>(digits.size()));
    }
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s0.%se%d", negative ? "-" : "", digits.substr(0, 40).c_str(), pointPos);
    double v = 0.0;
    std::from_chars(buf + (negative ? 1 : 0), buf + n, v);
    return Number::ofDouble(negative ? -v : v);
}

}  // namespace platform::oradb
