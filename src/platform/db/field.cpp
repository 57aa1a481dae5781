#include "field.h"

#include "displayformat.h"
#include "query.h"
#include "valueconversion.h"

namespace platform::db {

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
    return formatValue(value(), dataType(), displayFormat_, displaySettings());
}

}  // namespace platform::db
