#include "field.h"

#include "query.h"
#include "valueconversion.h"

#include <QLocale>

namespace platform::db {

namespace {

// "#,##0.00": decimals after the point, grouping when there is a comma.
QString formatNumber(double v, const QString& format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    QString text = QString::number(v, 'f', decimals);
    if (format.contains(QLatin1Char(','))) {
        QLocale c(QLocale::C);
        c.setNumberOptions({});
        text = c.toString(v, 'f', decimals);
    }
    return text;
}

// Delphi's date format letters as Qt's: "mm" after an hour means minutes,
// "nn" is minutes too.
QString qtDateFormat(const QString& format)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i].toLower();
        if (c == QLatin1Char('h')) {
            afterHour = true;
            out += QLatin1Char('H');
        } else if (c == QLatin1Char('n')) {
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? QLatin1Char('m') : QLatin1Char('M');
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s')) {
            out += c;
            if (c == QLatin1Char('d') || c == QLatin1Char('y'))
                afterHour = false;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

QVariant Field::value() const { return query_->fieldValue(*this); }
QVariant Field::oldValue() const { return query_->fieldOldValue(*this); }
bool Field::isNull() const { return value().isNull(); }
bool Field::blobModified() const { return query_->fieldBlobModified(*this); }

void Field::setValue(const QVariant& value)
{
    QVariant converted = convertToFieldType(value, dataType());
    // Oracle keeps no empty texts: an erased field is Null, as it will read
    // back after the save, so that erasing what was typed is no change.
    if (converted.typeId() == QMetaType::QString && converted.toString().isEmpty())
        converted = QVariant();
    query_->setFieldValue(*this, converted, onValidate_, onChange_);
}

QString Field::asString() const { return variantToText(value()); }
double Field::asFloat() const { return variantToFloat(value()); }
qint64 Field::asInteger() const { return variantToInteger(value()); }
QDateTime Field::asDateTime() const { return variantToDateTime(value()); }

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull() || displayFormat_.isEmpty())
        return variantToText(v);
    switch (dataType()) {
    case FieldType::Integer:
    case FieldType::Float:
        return formatNumber(variantToFloat(v), displayFormat_);
    case FieldType::DateTime:
        return variantToDateTime(v).toString(qtDateFormat(displayFormat_));
    default:
        return variantToText(v);
    }
}

}  // namespace platform::db
