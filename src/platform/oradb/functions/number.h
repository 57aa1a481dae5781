#pragma once

#include <cstdint>

namespace platform::oradb {

// An Oracle NUMBER as SQLite holds it: a 64-bit integer when whole, else a double.
struct Number {
    bool isInt = true;
    std::int64_t i = 0;
    double d = 0.0;

    static Number ofInt(std::int64_t v) { return Number{true, v, 0.0}; }
    // Whole doubles that fit become integers, as the storage rule asks.
    static Number ofDouble(double v)
    {
        // 2^63 is exactly representable; anything whole below it fits an
        // int64 (the cast back tells whole from not, without a library call).
        if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
            const auto i = static_cast<std::int64_t>(v);
            if (static_cast<double>(i) == v)
                return ofInt(i);
        }
        return Number{false, 0, v};
    }

    double toDouble() const { return isInt ? static_cast<double>(i) : d; }
    bool isNegative() const { return isInt ? i < 0 : d < 0; }
    bool isZero() const { return isInt ? i == 0 : d == 0.0; }
};

}  // namespace platform::oradb
