#include "platform/oradb/functions/numberformat.h"

#include "platform/oradb/functions/decimal.h"
#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/utf8.h"
#include "platform/oradb/session.h"

#include <charconv>
#include <cctype>

namespace platform::oradb {

namespace {

[[noreturn]] void invalidFormat() { throw OraError("ORA-01481: invalid number format model"); }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Past this many characters Oracle switches TO_CHAR(n) to scientific notation.
constexpr int kTextMinimumWidth = 64;

void appendScientific(std::string& out, const Decimal& d, QChar decimalChar)
{
    if (d.negative)
        out.push_back('-');
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        utf8::append(out, decimalChar);
        out.append(d.digits, 1);
    }
    const int exponent = d.pointPos - 1;
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    char buf[8];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    if (end - buf < 2)
        out.push_back('0');
    out.append(buf, end);
}

}  // namespace

void appendNumberText(std::string& out, const Number& n, QChar decimalChar)
{
    if (n.isInt) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n.i);
        out.append(buf, end);
        return;
    }
    const Decimal d = Decimal::ofDouble(n.d);
    if (d.isZero()) {
        out.push_back('0');
        return;
    }
    const int size = static_cast<int>(d.digits.size());
    const int fixedWidth = d.pointPos >= size ? d.pointPos
                         : d.pointPos > 0     ? size + 1
                                              : 1 - d.pointPos + size;
    if (fixedWidth + (d.negative ? 1 : 0) > kTextMinimumWidth) {
        appendScientific(out, d, decimalChar);
        return;
    }
    if (d.negative)
        out.push_back('-');
    if (d.pointPos >= size) {
        out.append(d.digits);
        out.append(static_cast<std::size_t>(d.pointPos - size), '0');
    } else if (d.pointPos > 0) {
        out.append(d.digits, 0, static_cast<std::size_t>(d.pointPos));
        utf8::append(out, decimalChar);
        out.append(d.digits, static_cast<std::size_t>(d.pointPos));
    } else {
        utf8::append(out, decimalChar);
        out.append(static_cast<std::size_t>(-d.pointPos), '0');
        out.append(d.digits);
    }
}

std::string numberText(const Number& n, QChar decimalChar)
{
    std::string s;
    appendNumberText(s, n, decimalChar);
    return s;
}

NumberFormat NumberFormat::parse(std::string_view format)
{
    NumberFormat f;
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < format.size() ? upper(format[k]) : '\0'; };
    const auto startsDigits = [&] { return f.integerPart.empty() && f.point == 0 && f.fractionPart.empty(); };
    if (format.size() == 2 && at(0) == 'T' && at(1) == 'M')
        f.textMinimum = true;
    if (format.size() == 3 && at(0) == 'T' && at(1) == 'M' && at(2) == '9')
        f.textMinimum = true;
    if (f.textMinimum)
        return f;
    while (i < format.size()) {
        const char c = at(i);
        const bool atEnd = i + 1 == format.size();
        if (c == 'F' && at(i + 1) == 'M' && startsDigits() && !f.fillMode) {
            f.fillMode = true;
            i += 2;
        } else if (c == '9' || c == '0') {
            if (f.sign == Sign::Trailing || f.sign == Sign::TrailingMinus)
                invalidFormat();
            (f.point ? f.fractionPart : f.integerPart).push_back(c);
            ++i;
        } else if (c == ',' || c == 'G') {
            // A group separator needs digits before it and may not follow the point.
            if (f.point || f.integerPart.empty())
                invalidFormat();
            f.integerPart.push_back(c);
            ++i;
        } else if (c == '.' || c == 'D') {
            if (f.point)
                invalidFormat();
            f.point = c;
            ++i;
        } else if (c == '$' && !f.dollar) {
            f.dollar = true;
            ++i;
        } else if (c == 'B' && !f.blankZero) {
            f.blankZero = true;
            ++i;
        } else if (c == 'S' && f.sign == Sign::Default && (startsDigits() || atEnd)) {
            f.sign = startsDigits() && !atEnd ? Sign::Leading : Sign::Trailing;
            ++i;
        } else if (c == 'M' && at(i + 1) == 'I' && i + 2 == format.size() && f.sign == Sign::Default) {
            f.sign = Sign::TrailingMinus;
            i += 2;
        } else {
            invalidFormat();
        }
    }
    if (f.digitPositions() == 0)
        invalidFormat();
    return f;
}

int NumberFormat::digitPositions() const
{
    int n = static_cast<int>(fractionPart.size());
    for (char c : integerPart)
        if (c == '9' || c == '0')
            ++n;
    return n;
}

int NumberFormat::width() const
{
    return static_cast<int>(integerPart.size() + fractionPart.size()) + (point ? 1 : 0)
         + (dollar ? 1 : 0) + 1;  // the sign position, whichever form it takes
}

std::string formatNumber(const Number& n, std::string_view format, const SessionSettings& session)
{
    const NumberFormat f = NumberFormat::parse(format);
    if (f.textMinimum)
        return numberText(n, session.decimalChar);

    Decimal d = Decimal::of(n);
    d.roundToPlaces(static_cast<int>(f.fractionPart.size()));
    const int width = f.width();

    int integerPositions = 0;
    for (char c : f.integerPart)
        if (c != ',' && c != 'G')
            ++integerPositions;
    if (d.integerDigitCount() > integerPositions)
        return std::string(static_cast<std::size_t>(width), '#');
    if (f.blankZero && d.isZero())
        return f.fillMode ? std::string() : std::string(static_cast<std::size_t>(width), ' ');

    // Digit positions print from the leftmost '0' of the model, or from the
    // number's first digit, whichever comes first; a separator prints only
    // between printed digits.
    const std::size_t firstZero = f.integerPart.find('0');
    std::string body;
    int chars = 0;
    bool printing = false;
    int position = integerPositions - 1;  // decimal position of the next digit
    bool anyIntegerDigit = false;
    for (std::size_t k = 0; k < f.integerPart.size(); ++k) {
        const char c = f.integerPart[k];
        if (c == ',' || c == 'G') {
            if (printing) {
                if (c == 'G')
                    utf8::append(body, session.groupChar);
                else
                    body.push_back(',');
                ++chars;
            }
            continue;
        }
        if (!printing && (position < d.integerDigitCount() || (firstZero != std::string::npos && k >= firstZero)))
            printing = true;
        if (printing) {
            body.push_back(static_cast<char>('0' + d.digitAt(position)));
            ++chars;
            anyIntegerDigit = true;
        }
        --position;
    }
    if (!anyIntegerDigit && f.fractionPart.empty() && integerPositions > 0) {
        body.push_back('0');
        ++chars;
    }
    if (f.point) {
        if (f.point == 'D')
            utf8::append(body, session.decimalChar);
        else
            body.push_back('.');
        ++chars;
        // FM drops the zeros of trailing '9' positions after the last '0'.
        std::size_t keep = f.fractionPart.size();
        if (f.fillMode) {
            const std::size_t lastZero = f.fractionPart.rfind('0');
            const std::size_t minimum = lastZero == std::string::npos ? 0 : lastZero + 1;
            while (keep > minimum && d.digitAt(-static_cast<int>(keep)) == 0)
                --keep;
        }
        for (std::size_t k = 0; k < keep; ++k) {
            body.push_back(static_cast<char>('0' + d.digitAt(-1 - static_cast<int>(k))));
            ++chars;
        }
    }

    std::string result;
    result.reserve(body.size() + 8);
    const bool negative = d.negative;
    int used = chars + (f.dollar ? 1 : 0);
    switch (f.sign) {
    case NumberFormat::Sign::Default:
        used += negative ? 1 : 0;
        break;
    case NumberFormat::Sign::Leading:
    case NumberFormat::Sign::Trailing:
        used += 1;
        break;
    case NumberFormat::Sign::TrailingMinus:
        used += negative || !f.fillMode ? 1 : 0;
        break;
    }
    if (!f.fillMode && used < width)
        result.append(static_cast<std::size_t>(width - used), ' ');
    if (f.sign == NumberFormat::Sign::Leading)
        result.push_back(negative ? '-' : '+');
    else if (f.sign == NumberFormat::Sign::Default && negative)
        result.push_back('-');
    if (f.dollar)
        result.push_back('$');
    result += body;
    if (f.sign == NumberFormat::Sign::Trailing)
        result.push_back(negative ? '-' : '+');
    else if (f.sign == NumberFormat::Sign::TrailingMinus && (negative || !f.fillMode))
        result.push_back(negative ? '-' : ' ');
    return result;
}

}  // namespace platform::oradb
