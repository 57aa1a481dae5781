#pragma once

#include "platform/oradb/functions/number.h"

namespace platform::oradb {

// ROUND(n, digits) half away from zero and TRUNC(n, digits), on the decimal
// value; negative digits work left of the point.
Number roundNumber(const Number& n, int digits);
Number truncNumber(const Number& n, int digits);

// MOD: the sign of a; MOD(a, 0) = a.
Number modulo(const Number& a, const Number& b);

Number absolute(const Number& n);
Number ceiling(const Number& n);
Number floorOf(const Number& n);
// POWER: exact on the decimal value for a whole exponent (1.1 squared is
// 1.21), through doubles otherwise.
Number power(const Number& base, const Number& exponent);
Number squareRoot(const Number& n);

// -1, 0 or 1, exact for integers and doubles mixed.
int compareNumbers(const Number& a, const Number& b);

// A double result checked for what Oracle's NUMBER cannot hold.
Number checkedResult(double v);

}  // namespace platform::oradb
