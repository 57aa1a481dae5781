#include "sqlvalue.h"

#include "oraerror.h"

#include "platform/db/row.h"
#include "platform/oradb/functions/calendar.h"
#include "platform/oradb/functions/decimalarithmetic.h"
#include "platform/oradb/functions/oraerror.h"

#include <QDateTime>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::oradb {

namespace {

// Oracle's DATE keeps whole seconds, in the one form the functions use,
// from 4712 BC to 9999 (ORA-01841 past them).
double roundedDays(const QVariant& value)
{
    const double days = roundToSeconds(db::variantToDays(value));
    try {
        return checkedDate(days);
    } catch (const OraError& e) {
        throw sqliteError(QString::fromUtf8(e.what()));
    }
}

// A double as NUMBER holds it: NaN and the infinities are no number
// (ORA-01426, never a NULL), and the binary noise of a value computed
// outside the engine goes, so that it equals the decimal it stands for.
Number numberOf(double value)
{
    if (!std::isfinite(value))
        raiseOra(1426, QStringLiteral("numeric overflow"));
    return normalized(Number::ofDouble(value));
}

}  // namespace

void bindVariant(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (db::cellKindOf(value)) {
    case db::CellKind::Null:
        sqlite3_bind_null(statement, index);
        return;
    case db::CellKind::Integer:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case db::CellKind::Float: {
        const Number n = numberOf(value.toDouble());
        if (n.isInt)
            sqlite3_bind_int64(statement, index, n.i);
        else
            sqlite3_bind_double(statement, index, n.d);
        return;
    }
    case db::CellKind::DateTime:
        sqlite3_bind_double(statement, index, roundedDays(value));
        return;
    case db::CellKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())  // an empty blob is NULL, as in Oracle
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case db::CellKind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        if (utf8.isEmpty())  // Oracle's empty string is NULL
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void resultVariant(sqlite3_context* context, const QVariant& value)
{
    switch (db::cellKindOf(value)) {
    case db::CellKind::Null:
        sqlite3_result_null(context);
        return;
    case db::CellKind::Integer:
        sqlite3_result_int64(context, value.toLongLong());
        return;
    case db::CellKind::Float: {
        const Number n = numberOf(value.toDouble());
        if (n.isInt)
            sqlite3_result_int64(context, n.i);
        else
            sqlite3_result_double(context, n.d);
        return;
    }
    case db::CellKind::DateTime:
        sqlite3_result_double(context, roundedDays(value));
        return;
    case db::CellKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            sqlite3_result_null(context);
        else
            sqlite3_result_blob(context, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case db::CellKind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        if (utf8.isEmpty())
            sqlite3_result_null(context);
        else
            sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant valueToVariant(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default:
        return {};
    }
}

NumberFit fitNumber(double value, int precision, int scale)
{
    NumberFit fit;
    if (!std::isfinite(value)) {
        fit.ok = false;
        return fit;
    }
    // The shortest decimal form of the value, so that 1.005 rounds as the
    // decimal 1.005 that was written, not as its binary neighbour.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, r.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    int point = std::atoi(text.c_str() + e + 1) + 1;  // digits before the decimal point
    const int keep = point + scale;                   // digits that stay
    if (keep < 0) {
        digits = "0";
        point = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
        if (digits.empty()) {
            digits = "0";
            point = 1;
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (!zero && point > precision - scale)
        fit.ok = false;
    const std::string decimal = "0." + digits + "e" + std::to_string(point);
    double rounded = std::strtod(decimal.c_str(), nullptr);
    if (value < 0)
        rounded = -rounded;
    if (zero)
        rounded = 0;
    fit.value = rounded;
    if (scale <= 0 && std::fabs(rounded) < 9.2e18) {
        fit.isInteger = true;
        fit.integer = static_cast<std::int64_t>(rounded);
    }
    return fit;
}

NumberFit fitNumber(sqlite3_value* value, int precision, int scale)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER && scale >= 0) {
        const std::int64_t v = sqlite3_value_int64(value);
        NumberFit fit;
        fit.isInteger = true;
        fit.integer = v;
        fit.value = static_cast<double>(v);
        const std::string digits = std::to_string(v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
        fit.ok = v == 0 || static_cast<int>(digits.size()) <= precision - scale;
        return fit;
    }
    return fitNumber(sqlite3_value_double(value), precision, scale);
}

}  // namespace platform::oradb
