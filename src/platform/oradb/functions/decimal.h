#pragma once

#include "platform/oradb/functions/number.h"

#include <string>

namespace platform::oradb {

__extension__ using Int128 = __int128;

// A number as decimal digits, so that rounding happens on the decimal value a
// user sees and not on the binary double (2.345 rounds to 2.35, as in Oracle).
// Value = 0.DIGITS x 10^pointPos; digits has neither leading nor trailing
// zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    // Doubles carry about 15.9 significant decimal digits; we keep 15, which
    // every double reproduces exactly and which hides binary noise
    // (0.1 + 0.2 gives 0.3). Oracle keeps up to 38; that is beyond a double.
    static constexpr int kDoubleDigits = 15;

    static Decimal of(const Number& n);
    static Decimal ofDouble(double v);
    static Decimal ofInt(std::int64_t v);
    // magnitude x 10^exponent.
    static Decimal ofScaled(Int128 magnitude, bool negative, int exponent);

    bool isZero() const { return digits.empty(); }
    // Rounds (half away from zero) or truncates to `places` digits after the
    // point; negative places round to tens, hundreds, ...
    void roundToPlaces(int places, bool truncate = false);
    // Rounds to at most `count` significant digits, half away from zero.
    void roundToSignificant(int count);
    // Digit at decimal position: 0 is the units, 1 the tens, -1 the tenths.
    int digitAt(int position) const;
    // Number of digits left of the point (0 when |value| < 1).
    int integerDigitCount() const { return digits.empty() || pointPos < 0 ? 0 : pointPos; }

    Number toNumber() const;

private:
    void keepDigits(int keep, bool truncate);
    void normalize();
};

}  // namespace platform::oradb
