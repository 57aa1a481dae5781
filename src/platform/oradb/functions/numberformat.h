#pragma once

#include "platform/oradb/functions/number.h"

#include <QChar>

#include <string>
#include <string_view>

namespace platform::oradb {

struct SessionSettings;

// TO_CHAR(n) without a format: the shortest text, no leading zero before the
// decimal character (0.5 gives ".5"), at most 15 significant digits (what a
// double holds; Oracle would show up to 38).
void appendNumberText(std::string& out, const Number& n, QChar decimalChar);
std::string numberText(const Number& n, QChar decimalChar);

// A parsed number format model: 9 0 , . G D S MI FM $ B, and TM.
struct NumberFormat {
    enum class Sign { Default, Leading, Trailing, TrailingMinus };
    bool fillMode = false;   // FM
    bool textMinimum = false;  // TM: as TO_CHAR(n)
    bool dollar = false;
    bool blankZero = false;  // B
    Sign sign = Sign::Default;
    std::string integerPart;  // '9', '0', ',' (literal comma) or 'G'
    char point = 0;           // 0, '.' or 'D'
    std::string fractionPart; // '9' or '0'

    // ORA-01481 on a format that is no number format model.
    static NumberFormat parse(std::string_view format);
    int digitPositions() const;
    int width() const;  // characters of the formatted result
};

// TO_CHAR(n, format), with the session's group and decimal characters.
std::string formatNumber(const Number& n, std::string_view format, const SessionSettings& session);

}  // namespace platform::oradb
