#include "valueconversion.h"

#include "databaseerror.h"
#include "row.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace platform::db {

namespace {

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString floatText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

[[noreturn]] void outOfRange(const QString& text)
{
    throw DatabaseError(QStringLiteral("'%1' is out of the range of 64-bit integers").arg(text));
}

// A double that stands for a whole number within 64 bits, as that number.
qint64 roundedInteger(double v, const QString& text)
{
    const double r = std::round(v);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        outOfRange(text);
    return static_cast<qint64>(r);
}

// Significant digits of a number's text: the digits of its mantissa without
// leading and trailing zeros.
int significantDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c.isDigit())
            digits += c;
    }
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return static_cast<int>(digits.size());
}

// A number typed or read as text: whole numbers exactly (also when written
// "12,00"), others as the nearest double; the Brazilian decimal comma too.
QVariant textToNumber(const QString& text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return QVariant::fromValue<qint64>(whole);
    static const QRegularExpression zeroFraction(QStringLiteral("^([+-]?\\d+)[.,]0+$"));
    const QRegularExpressionMatch match = zeroFraction.match(text);
    if (match.hasMatch()) {
        const qint64 v = match.captured(1).toLongLong(&ok);
        if (ok)
            return QVariant::fromValue<qint64>(v);
    }
    double v = text.toDouble(&ok);
    if (!ok)
        v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw DatabaseError(dataTexts().notAFloat.arg(text));
    // A whole number past 64 bits stays only when a double holds it whole.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) >= 9223372036854775808.0 && significantDigits(text) > 15)
        outOfRange(text);
    return v;
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    static const char* const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

}  // namespace

QString variantToText(const QVariant& value)
{
    if (isNull(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

double variantToFloat(const QVariant& value)
{
    if (isNull(value))
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        double v = text.toDouble(&ok);
        if (!ok)  // the Brazilian decimal comma, as typed into numeric edits
            v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw DatabaseError(dataTexts().notAFloat.arg(text));
        return v;
    }
    case QMetaType::QDateTime:
        return dateTimeToDays(value.toDateTime());
    default:
        return value.toDouble();
    }
}

qint64 variantToInteger(const QVariant& value)
{
    if (isNull(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (ok)
            return v;
        if (text.contains(QRegularExpression(QStringLiteral("^[+-]?\\d+$"))))
            outOfRange(text);
        throw DatabaseError(dataTexts().notAnInteger.arg(text));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return roundedInteger(value.toDouble(), QString::number(value.toDouble(), 'g', 17));
    case QMetaType::QDateTime:
        return static_cast<qint64>(std::floor(dateTimeToDays(value.toDateTime())));
    default:
        cellKindOf(value);  // refuses an unsigned integer past 64 signed bits rather than wrap it
        return value.toLongLong();
    }
}

QVariant variantToNumber(const QVariant& value)
{
    if (isNull(value))
        return {};
    if (cellKindOf(value) == CellKind::Integer)
        return QVariant::fromValue<qint64>(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        return textToNumber(text);
    }
    default:
        return variantToFloat(value);
    }
}

QDateTime variantToDateTime(const QVariant& value)
{
    if (isNull(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid())
            throw DatabaseError(dataTexts().notADateTime.arg(value.toString()));
        return dt;
    }
    default:
        return daysToDateTime(value.toDouble());
    }
}

QVariant convertToFieldType(const QVariant& value, FieldType type)
{
    if (isNull(value))
        return {};
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (type) {
    case FieldType::Integer:
        return emptyText ? QVariant() : QVariant::fromValue<qint64>(variantToInteger(value));
    case FieldType::Float:
        return emptyText ? QVariant() : variantToNumber(value);
    case FieldType::DateTime:
        return emptyText ? QVariant() : QVariant(variantToDateTime(value));
    case FieldType::Blob:
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(variantToText(value).toUtf8());
    case FieldType::String:
    case FieldType::Memo:
        return variantToText(value);
    case FieldType::Unknown:
        break;
    }
    return value;
}

namespace {

DataTexts& currentDataTexts()
{
    static DataTexts texts;
    return texts;
}

}  // namespace

const DataTexts& dataTexts()
{
    return currentDataTexts();
}

void setDataTexts(const DataTexts& texts)
{
    currentDataTexts() = texts;
}

}  // namespace platform::db
