#pragma once

#include "platform/oradb/functions/decimal.h"
#include "platform/oradb/functions/number.h"

#include <cstdint>

namespace platform::oradb {

// Oracle's NUMBER is decimal: 0.1 + 0.2 is 0.3 and ten times 0.1 sum to 1.
// A double stands for the shortest decimal that reads back as it (the 0.1
// written in the statement), so arithmetic works on those decimals exactly,
// as integer coefficients and powers of ten, and turns the exact result
// into the double nearest to it. Every value then equals the one a literal
// or a bound parameter of the same decimal gives, and SQLite's own
// comparisons, MIN, MAX, ORDER BY and GROUP BY stay right.
//
// Results: an integer when whole and within 64 bits; otherwise the nearest
// double. A value past the double's range is ORA-01426, and so is a whole
// number past 64 bits that a double does not hold digit for digit (more
// than 15 significant digits) when it came from exact operands (integers,
// decimals of up to 15 digits): an integer is never silently another one.

// value = coefficient x 10^exponent.
struct ScaledDecimal {
    std::int64_t coefficient = 0;
    int exponent = 0;
};

// The decimal a number stands for. False for a double whose shortest
// decimal does not exist (infinity, NaN).
bool decompose(const Number& n, ScaledDecimal& out);

// The number nearest to coefficient x 10^exponent (ORA-01426 as above;
// `exact`: it came from exact operands).
Number compose(Int128 coefficient, int exponent, bool exact = true);

Number add(const Number& a, const Number& b);
Number subtract(const Number& a, const Number& b);
Number multiply(const Number& a, const Number& b);
// ORA-01476 when b is zero.
Number divide(const Number& a, const Number& b);

// A double rounded to the 15 significant digits every double reproduces,
// which drops the binary noise of a value computed outside the engine
// (0.30000000000000004 becomes 0.3). Integers pass unchanged.
Number normalized(const Number& n);

// SUM and AVG over exact decimals; DecimalSum{} is the empty sum.
struct DecimalSum {
    Int128 coefficient;
    int exponent;
    bool any;
    bool approximate;  // past 37 digits: summed as doubles from then on
    bool inexactTerm;  // a term of more than 15 digits (a double's noise)
    double approximation;
    std::int64_t count;

    void add(const Number& n);
    Number total() const;
    Number average() const;
};

}  // namespace platform::oradb
