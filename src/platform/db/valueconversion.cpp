#include "valueconversion.h"

#include "databaseerror.h"
#include "row.h"

#include <cmath>

namespace platform::db {

namespace {

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString floatText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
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
            throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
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
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return v;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return static_cast<qint64>(std::llround(value.toDouble()));
    case QMetaType::QDateTime:
        return static_cast<qint64>(std::floor(dateTimeToDays(value.toDateTime())));
    default:
        return value.toLongLong();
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
            throw DatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(value.toString()));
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
        return emptyText ? QVariant() : QVariant(variantToFloat(value));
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

}  // namespace platform::db
