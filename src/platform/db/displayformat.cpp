#include "platform/db/displayformat.h"

#include "platform/db/valueconversion.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace platform::db {

namespace {

// One section of a number format, split into what the output needs.
struct NumberSection {
    QString text;
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool grouping = false;
    bool hasPlaceholders = false;
};

std::vector<QString> splitSections(QStringView format)
{
    std::vector<QString> sections(1);
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
            continue;
        }
        sections.back().append(c);
    }
    return sections;
}

NumberSection analyse(const QString& text)
{
    NumberSection s;
    s.text = text;
    bool afterPoint = false;
    bool zeroSeen = false;
    int decimalIndex = 0;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.hasPlaceholders = true;
            if (afterPoint) {
                ++decimalIndex;
                s.maxDecimals = decimalIndex;
                if (c == QLatin1Char('0'))
                    s.minDecimals = decimalIndex;
            } else {
                ++s.integerPlaceholders;
                // Digits from the first '0' on are always shown.
                if (c == QLatin1Char('0'))
                    zeroSeen = true;
                if (zeroSeen)
                    ++s.minIntegerDigits;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        }
    }
    return s;
}

// The digits of |value| rounded to `decimals`: integer digits without leading
// zeros, and exactly `decimals` fraction digits.
struct Digits {
    QString integer;
    QString fraction;
    bool isZero() const
    {
        for (QChar c : integer + fraction)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

Digits roundedDigits(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    QString mantissa;
    int exponent = 0;
    {
        const QString text = QString::fromLatin1(buffer);
        const qsizetype e = text.indexOf(QLatin1Char('e'));
        for (QChar c : text.left(e))
            if (c.isDigit())
                mantissa.append(c);
        exponent = text.mid(e + 1).toInt();
    }
    int integerCount = exponent + 1;
    const int keep = integerCount + decimals;
    if (keep < 0)
        return {QString(), QString(decimals, QLatin1Char('0'))};
    if (keep < mantissa.size()) {
        const bool roundUp = mantissa.at(keep) >= QLatin1Char('5');
        mantissa.truncate(keep);
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (mantissa[i] == QLatin1Char('9')) {
                    mantissa[i] = QLatin1Char('0');
                } else {
                    mantissa[i] = QChar(mantissa[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                mantissa.prepend(QLatin1Char('1'));
                ++integerCount;
            }
        }
    }
    if (integerCount < 0) {
        mantissa.prepend(QString(-integerCount, QLatin1Char('0')));
        integerCount = 0;
    }
    const qsizetype needed = integerCount + decimals;
    if (mantissa.size() < needed)
        mantissa.append(QString(needed - mantissa.size(), QLatin1Char('0')));
    Digits d{mantissa.left(integerCount), mantissa.mid(integerCount, decimals)};
    while (!d.integer.isEmpty() && d.integer.front() == QLatin1Char('0'))
        d.integer.remove(0, 1);
    return d;
}

QString applySection(const NumberSection& s, const Digits& digits, const FormatSettings& settings)
{
    QString integer = digits.integer;
    if (integer.size() < s.minIntegerDigits)
        integer.prepend(QString(s.minIntegerDigits - integer.size(), QLatin1Char('0')));
    QString fraction = digits.fraction;
    while (fraction.size() > s.minDecimals && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);

    const auto length = static_cast<int>(integer.size());
    QString out;
    auto emitDigit = [&](int index) {
        out.append(integer.at(index));
        const int fromRight = length - 1 - index;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
            out.append(settings.thousandSeparator);
    };

    bool afterPoint = false;
    int integerSeen = 0;
    int decimalSeen = 0;
    QChar quote;
    for (QChar c : s.text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (decimalSeen < fraction.size())
                    out.append(fraction.at(decimalSeen));
                ++decimalSeen;
            } else {
                // The first digit position takes every digit beyond the positions.
                const int position = s.integerPlaceholders - 1 - integerSeen;
                if (integerSeen == 0) {
                    for (int i = 0; i < length - position; ++i)
                        emitDigit(i);
                } else if (position < length) {
                    emitDigit(length - 1 - position);
                }
                ++integerSeen;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint && !fraction.isEmpty())
                out.append(settings.decimalSeparator);
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // Only switches grouping on.
        } else {
            out.append(c);
        }
    }
    return out;
}

QString generalFormat(double value, const FormatSettings& settings)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), settings.decimalSeparator);
    return text;
}

} // namespace

namespace {

// A number format split into its sections, as formatting needs them.
using NumberFormat = std::vector<NumberSection>;

// Grids and controls format every value of a column with the same format,
// so each format text is parsed once per thread; the few formats a program
// uses stay, and an odd flood of them only empties the table.
const NumberFormat& parsedNumberFormat(QStringView format)
{
    thread_local std::unordered_map<QString, NumberFormat> parsed;
    QString key = format.toString();
    if (const auto known = parsed.find(key); known != parsed.end())
        return known->second;
    if (parsed.size() >= 256)
        parsed.clear();
    NumberFormat sections;
    for (const QString& text : splitSections(format))
        sections.push_back(analyse(text));
    return parsed.emplace(std::move(key), std::move(sections)).first->second;
}

} // namespace

QString formatFloat(QStringView format, double value, const FormatSettings& settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (format.isEmpty())
        return generalFormat(value, settings);

    const NumberFormat& sections = parsedNumberFormat(format);
    const NumberSection* section = &sections[0];
    bool addMinus = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].text.isEmpty()) {
        section = &sections[1];
        addMinus = false;
    }
    Digits digits = roundedDigits(value, section->maxDecimals);
    if (digits.isZero()) {
        addMinus = false;
        if (sections.size() > 2 && !sections[2].text.isEmpty()) {
            section = &sections[2];
            digits = roundedDigits(0.0, section->maxDecimals);
        }
    }
    if (!section->hasPlaceholders && section->text.isEmpty())
        return generalFormat(value, settings);
    QString out = applySection(*section, digits, settings);
    if (addMinus)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

int runLength(QStringView format, qsizetype at, QChar c)
{
    int n = 0;
    while (at + n < format.size() && format.at(at + n).toLower() == c)
        ++n;
    return n;
}

QString padded(int number, int width)
{
    if (number < 0)
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    // Every date and time part goes through here: written directly, not through arg().
    char digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && n < 16);
    QString out(std::max(width, n), QLatin1Char('0'));
    for (int i = 0; i < n; ++i)
        out[out.size() - 1 - i] = QLatin1Char(digits[i]);
    return out;
}

} // namespace

QString formatDateTime(QStringView format, const QDateTime& value, const FormatSettings& settings)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    // Day and month names follow the language the user chose, which sets the default locale.
    const QLocale locale;
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out.append(format.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const int n = runLength(format, i, lower);
        bool wasHour = false;
        switch (lower.unicode()) {
        case 'd':
            if (n >= 5)
                out.append(formatDateTime(settings.shortDateFormat, value, settings));
            else if (n == 4)
                out.append(locale.dayName(date.dayOfWeek(), QLocale::LongFormat));
            else if (n == 3)
                out.append(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat));
            else
                out.append(padded(date.day(), n));
            i += n;
            break;
        case 'm':
            if (lastWasHour && n <= 2)
                out.append(padded(time.minute(), n));
            else if (n >= 4)
                out.append(locale.monthName(date.month(), QLocale::LongFormat));
            else if (n == 3)
                out.append(locale.monthName(date.month(), QLocale::ShortFormat));
            else
                out.append(padded(date.month(), n));
            i += n;
            break;
        case 'y':
            out.append(n <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4));
            i += n;
            break;
        case 'h':
            out.append(padded(time.hour(), n >= 2 ? 2 : 1));
            wasHour = true;
            i += n;
            break;
        case 'n':
            out.append(padded(time.minute(), n >= 2 ? 2 : 1));
            i += n;
            break;
        case 's':
            out.append(padded(time.second(), n >= 2 ? 2 : 1));
            i += n;
            break;
        case 'z':
            out.append(padded(time.msec(), n >= 3 ? 3 : 1));
            i += n;
            break;
        case '/':
            out.append(settings.dateSeparator);
            ++i;
            break;
        case ':':
            out.append(settings.timeSeparator);
            ++i;
            break;
        default:
            out.append(c);
            ++i;
            break;
        }
        // Separators between an hour and 'm' keep the minutes reading.
        if (wasHour)
            lastWasHour = true;
        else if (lower.isLetter())
            lastWasHour = false;
    }
    return out;
}

QString formatDate(QStringView format, QDate value, const FormatSettings& settings)
{
    return formatDateTime(format, QDateTime(value, QTime(0, 0)), settings);
}

QString formatValue(const QVariant& value, FieldType type, const QString& format, const FormatSettings& settings)
{
    if (value.isNull() || !value.isValid())
        return {};
    try {
        switch (type) {
        case FieldType::Integer:
            if (!format.isEmpty())
                return formatFloat(format, variantToFloat(value), settings);
            return QString::number(variantToInteger(value));
        case FieldType::Float:
            // A whole number shows every digit, also past what a double holds.
            if (format.isEmpty() && value.typeId() == QMetaType::LongLong)
                return QString::number(value.toLongLong());
            return formatFloat(format, variantToFloat(value), settings);
        case FieldType::DateTime: {
            const QDateTime dateTime = variantToDateTime(value);
            if (!format.isEmpty())
                return formatDateTime(format, dateTime, settings);
            if (dateTime.time() == QTime(0, 0))
                return formatDate(settings.shortDateFormat, dateTime.date(), settings);
            return formatDateTime(settings.shortDateFormat + QStringLiteral(" hh:nn:ss"), dateTime, settings);
        }
        default:
            break;
        }
    } catch (const std::exception&) {
        // A value its type cannot read is shown as it is.
    }
    return variantToText(value);
}

} // namespace platform::db
