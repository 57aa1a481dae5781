/*
 * Converts what a user types into SQL literals, according to the kind of the column it is compared
 * with. Text is escaped, while numbers and dates are parsed strictly in the workstation's format
 * and rebuilt in a fixed form, so the SQL does not depend on local separators. Input that does not
 * parse raises an exception. The typed value is not trimmed here, so callers must do that first: a
 * leading blank makes a number or date fail.
 */
#include "framework/filtervalues.h"

#include <QDate>
#include <QRegularExpression>

namespace framework::filter {

namespace db = platform::db;

// Types with no kind of their own, Unknown and Blob included, count as numbers, so their values
// must pass the strict number check.
ValueKind valueKindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::String:
    case db::FieldType::Memo:
        return ValueKind::Text;
    case db::FieldType::DateTime:
        return ValueKind::Date;
    case db::FieldType::Unknown:
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Blob:
        break;
    }
    return ValueKind::Number;
}

QString textLiteral(const QString& text)
{
    QString inner = text;
    // Quotes are doubled before the next step inserts quotes of its own, which must stay single.
    // O'Neil becomes 'O''Neil'.
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    inner.replace(QLatin1String("/*"), QLatin1String("/' || '*"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// With '.' for thousands and ',' for decimals, "1.234,50" gives 1234.50 and "-,5" gives -0.5,
// while "1.23" is refused because a group needs three digits.
QString numberLiteral(const QString& typed, const db::FormatSettings& workstation)
{
    // Escaped because a separator such as '.' would otherwise match any character in the pattern.
    const QString group = QRegularExpression::escape(QString(workstation.thousandSeparator));
    const QString decimal = QRegularExpression::escape(QString(workstation.decimalSeparator));
    // Digits are ASCII only: \d would take other scripts' digits too.
    const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]+|[0-9]{1,3}(?:%1[0-9]{3})+)?(?:%2([0-9]+))?$")
                                        .arg(group, decimal));
    const QRegularExpressionMatch m = number.match(typed);
    // Both digit parts are optional in the pattern, so an empty text or a lone sign matches it and
    // has to be refused here.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        throw InvalidCriterion("not a number: " + typed.toStdString());
    QString whole = m.captured(2).remove(workstation.thousandSeparator);
    // Drops leading zeros but keeps the last digit: "007" becomes 7 and "000" becomes 0.
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString result = (m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()) + whole;
    if (m.capturedLength(3) > 0)
        result += QLatin1Char('.') + m.captured(3);
    return result;
}

namespace {

// Reads 1 or 2 digits (day, month) or 2 or 4 digits (year) at `pos`.
bool readNumber(const QString& text, qsizetype& pos, int minDigits, int maxDigits, int& value)
{
    qsizetype end = pos;
    while (end < text.size() && end - pos < maxDigits && text.at(end) >= QLatin1Char('0') &&
           text.at(end) <= QLatin1Char('9'))
        ++end;
    // On failure neither `pos` nor `value` has been changed.
    if (end - pos < minDigits)
        return false;
    value = text.mid(pos, end - pos).toInt();
    pos = end;
    return true;
}

// The date in the order and with the separator of the short date format
// ("dd/mm/yyyy": '/' stands for the date separator); a two-digit year is
// taken in 1950 to 2049.
QDate readDate(const QString& typed, const db::FormatSettings& workstation)
{
    // Walks the format one run of equal characters at a time and consumes the typed text alongside
    // it. Lower case makes "DD/MM/YYYY" and "dd/mm/yyyy" equivalent.
    const QString format = workstation.shortDateFormat.toLower();
    int day = -1;
    int month = -1;
    int year = -1;
    qsizetype pos = 0;
    for (qsizetype f = 0; f < format.size();) {
        const QChar token = format.at(f);
        qsizetype run = 1;
        while (f + run < format.size() && format.at(f + run) == token)
            ++run;
        f += run;
        // The length of the run is ignored, so "dd" accepts "5" as well as "05".
        if (token == QLatin1Char('d') || token == QLatin1Char('m')) {
            if (!readNumber(typed, pos, 1, 2, token == QLatin1Char('d') ? day : month))
                return {};
        } else if (token == QLatin1Char('y')) {
            const qsizetype start = pos;
            // `pos` has already moved past the digits, so the difference is the number read;
            // three-digit years are refused.
            if (!readNumber(typed, pos, 2, 4, year) || pos - start == 3)
                return {};
            // 49 becomes 2049 and 50 becomes 1950.
            if (pos - start == 2)
                year += year < 50 ? 2000 : 1900;
        } else {
            const QChar separator = token == QLatin1Char('/') ? workstation.dateSeparator : token;
            for (qsizetype i = 0; i < run; ++i, ++pos)
                if (pos >= typed.size() || typed.at(pos) != separator)
                    return {};
        }
    }
    // Refuses leftover text after the date and a format that lacks a day, month or year.
    if (pos != typed.size() || day < 0 || month < 0 || year < 0)
        return {};
    // An impossible day such as 31 February gives an invalid QDate, which dateLiteral rejects.
    return QDate(year, month, day);
}

} // namespace

QString dateLiteral(const QString& typed, const db::FormatSettings& workstation)
{
    const QDate date = readDate(typed, workstation);
    if (!date.isValid())
        throw InvalidDate("not a date: " + typed.toStdString());
    // The year is written with four digits and the day first, whatever the workstation's format:
    // 25/12/24 typed as day, month, year gives 25/12/2024.
    return QStringLiteral("TO_DATE('%1','DD-MM-YYYY')").arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString literal(const QString& typed, ValueKind kind, const db::FormatSettings& workstation)
{
    switch (kind) {
    case ValueKind::Text:
        return textLiteral(typed);
    case ValueKind::Date:
        return dateLiteral(typed, workstation);
    case ValueKind::Number:
        break;
    }
    return numberLiteral(typed, workstation);
}

} // namespace framework::filter
