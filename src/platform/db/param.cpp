#include "param.h"

#include "valueconversion.h"

namespace platform::db {

void Param::setValue(const QVariant& value)
{
    value_ = dataType_ == FieldType::Unknown ? value : convertToFieldType(value, dataType_);
    bound_ = true;
}

void Param::clear()
{
    value_ = QVariant();
    bound_ = true;
}

QString Param::asString() const { return variantToText(value_); }
double Param::asFloat() const { return variantToFloat(value_); }
qint64 Param::asInteger() const { return variantToInteger(value_); }
QDateTime Param::asDateTime() const { return variantToDateTime(value_); }

void Param::setAsString(const QString& value)
{
    dataType_ = FieldType::String;
    value_ = value;
    bound_ = true;
}

void Param::setAsFloat(double value)
{
    dataType_ = FieldType::Float;
    value_ = value;
    bound_ = true;
}

void Param::setAsInteger(qint64 value)
{
    dataType_ = FieldType::Integer;
    value_ = QVariant::fromValue<qint64>(value);
    bound_ = true;
}

void Param::setAsDateTime(const QDateTime& value)
{
    dataType_ = FieldType::DateTime;
    value_ = value.isValid() ? QVariant(value) : QVariant();
    bound_ = true;
}

}  // namespace platform::db
