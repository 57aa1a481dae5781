#include "platform/oradb/functions/numberparse.h"

#include "platform/oradb/functions/decimalarithmetic.h"
#include "platform/oradb/functions/numberformat.h"
#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/utf8.h"
#include "platform/oradb/session.h"

#include <limits>
#include <string>

namespace platform::oradb {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Matches the session character (any width in UTF-8) at the front of `s`.
bool consumeChar(std::string_view& s, QChar c)
{
    const char32_t cp = c.unicode();
    if (cp < 0x80) {
        if (!s.empty() && s.front() == static_cast<char>(cp)) {
            s.remove_prefix(1);
            return true;
        }
        return false;
    }
    std::string encoded;
    utf8::append(encoded, cp);
    if (s.substr(0, encoded.size()) == encoded) {
        s.remove_prefix(encoded.size());
        return true;
    }
    return false;
}

// Parses sign, digits, '.', digits and exponent in plain ASCII form, on the
// decimal value: 9007199254740993 and 9007199254740993.0 are that integer,
// and a whole number that nothing here holds exactly is ORA-01426.
bool parsePlain(std::string_view s, Number& out)
{
    constexpr int kKeptDigits = 37;
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    Int128 coefficient = 0;
    int kept = 0;
    long long exponent = 0;
    bool anyDigit = false;
    auto digit = [&](char c, bool fraction) {
        anyDigit = true;
        if (coefficient == 0 && c == '0') {
            exponent -= fraction ? 1 : 0;
        } else if (kept < kKeptDigits) {
            coefficient = coefficient * 10 + (c - '0');
            ++kept;
            exponent -= fraction ? 1 : 0;
        } else {  // past what a double tells apart: dropped
            exponent += fraction ? 0 : 1;
        }
    };
    while (i < n && isDigit(s[i]))
        digit(s[i++], false);
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i]))
            digit(s[i++], true);
    }
    if (!anyDigit)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i >= n || !isDigit(s[i]))
            return false;
        long long e = 0;
        while (i < n && isDigit(s[i])) {
            e = std::min(e * 10 + (s[i] - '0'), 1000000LL);
            ++i;
        }
        exponent += negativeExponent ? -e : e;
    }
    if (i != n)
        return false;
    if (coefficient == 0) {
        out = Number::ofInt(0);
        return true;
    }
    if (exponent > 1000)
        throw OraError("ORA-01426: numeric overflow");
    if (exponent < -1000) {
        out = Number::ofInt(0);
        return true;
    }
    out = compose(negative ? -coefficient : coefficient, static_cast<int>(exponent));
    return true;
}

}  // namespace

bool parseNumber(std::string_view text, QChar decimalChar, Number& out)
{
    std::string_view s = trimBlanks(text);
    if (s.empty())
        return false;

    // Whole numbers of up to 18 digits, the common case, without allocating.
    {
        std::size_t k = 0;
        bool negative = false;
        if (s[0] == '-' || s[0] == '+') {
            negative = s[0] == '-';
            k = 1;
        }
        if (k < s.size() && s.size() - k <= 18) {
            std::int64_t v = 0;
            std::size_t j = k;
            while (j < s.size() && isDigit(s[j]))
                v = v * 10 + (s[j++] - '0');
            if (j == s.size()) {
                out = Number::ofInt(negative ? -v : v);
                return true;
            }
        }
    }

    // Rewrite to the C locale's form: sign, digits, '.', digits, exponent.
    std::string plain;
    plain.reserve(s.size());
    if (s.front() == '-' || s.front() == '+') {
        plain.push_back(s.front());
        s.remove_prefix(1);
    }
    int digits = 0;
    while (!s.empty() && isDigit(s.front())) {
        plain.push_back(s.front());
        s.remove_prefix(1);
        ++digits;
    }
    if (consumeChar(s, decimalChar)) {
        plain.push_back('.');
        while (!s.empty() && isDigit(s.front())) {
            plain.push_back(s.front());
            s.remove_prefix(1);
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        plain.push_back('e');
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            plain.push_back(s.front());
            s.remove_prefix(1);
        }
        if (s.empty() || !isDigit(s.front()))
            return false;
        while (!s.empty() && isDigit(s.front())) {
            plain.push_back(s.front());
            s.remove_prefix(1);
        }
    }
    if (!s.empty())
        return false;
    return parsePlain(plain, out);
}

Number toNumber(std::string_view text, QChar decimalChar)
{
    Number n;
    if (!parseNumber(text, decimalChar, n))
        throwInvalidNumber();
    return n;
}

Number toNumber(std::string_view text, std::string_view format, const SessionSettings& session)
{
    const NumberFormat f = NumberFormat::parse(format);
    if (f.textMinimum)
        return toNumber(text, session.decimalChar);

    std::string_view s = trimBlanks(text);
    std::string plain;
    bool negative = false;
    if (f.sign == NumberFormat::Sign::Leading) {
        if (s.empty() || (s.front() != '+' && s.front() != '-'))
            throwInvalidNumber();
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (f.sign == NumberFormat::Sign::Default && !s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (f.dollar) {
        if (s.empty() || s.front() != '$')
            throwInvalidNumber();
        s.remove_prefix(1);
    }
    const bool sessionGroup = f.integerPart.find('G') != std::string::npos;
    const bool commaGroup = f.integerPart.find(',') != std::string::npos;
    int integerPositions = 0;
    for (char c : f.integerPart)
        integerPositions += c == '9' || c == '0' ? 1 : 0;
    int integerDigits = 0;
    while (!s.empty()) {
        if (isDigit(s.front())) {
            plain.push_back(s.front());
            s.remove_prefix(1);
            ++integerDigits;
        } else if ((sessionGroup && integerDigits > 0 && consumeChar(s, session.groupChar))
                   || (commaGroup && integerDigits > 0 && s.front() == ',' && (s.remove_prefix(1), true))) {
        } else {
            break;
        }
    }
    if (integerDigits > integerPositions)
        throwInvalidNumber();
    int fractionDigits = 0;
    const bool hasPoint = (f.point == 'D' && consumeChar(s, session.decimalChar))
                       || (f.point == '.' && !s.empty() && s.front() == '.' && (s.remove_prefix(1), true));
    if (hasPoint) {
        plain.push_back('.');
        while (!s.empty() && isDigit(s.front())) {
            plain.push_back(s.front());
            s.remove_prefix(1);
            ++fractionDigits;
        }
    }
    if (fractionDigits > static_cast<int>(f.fractionPart.size()) || integerDigits + fractionDigits == 0)
        throwInvalidNumber();
    if (f.sign == NumberFormat::Sign::Trailing) {
        if (s.empty() || (s.front() != '+' && s.front() != '-'))
            throwInvalidNumber();
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (f.sign == NumberFormat::Sign::TrailingMinus && !s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (!s.empty())
        throwInvalidNumber();
    Number n;
    if (!parsePlain(plain, n))
        throwInvalidNumber();
    if (negative)
        n = n.isInt ? Number::ofInt(-n.i) : Number::ofDouble(-n.d);
    return n;
}

}  // namespace platform::oradb
