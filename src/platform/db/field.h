#pragma once

#include "fieldtype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::db {

class Query;

// A column of a query's current record. A field lives as long as its query
// and keeps what a form declared on it (type, display format, handlers)
// across close and reopen; while the query's result has no such column the
// field is unbound and reads as Null.
class Field {
public:
    using Handler = std::function<void(Field&)>;

    Field(Query& query, QString name) : query_(&query), name_(std::move(name)) {}
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& fieldName() const { return name_; }
    int index() const { return index_; }
    bool isBound() const { return index_ >= 0; }
    Query& dataSet() const { return *query_; }

    // The declared type when a form set one, otherwise the driver's.
    FieldType dataType() const { return declaredType_ != FieldType::Unknown ? declaredType_ : column_.type; }
    void setDataType(FieldType type) { declaredType_ = type; }
    const ColumnInfo& columnInfo() const { return column_; }
    int size() const { return column_.size; }
    bool isBlob() const { return dataType() == FieldType::Blob || dataType() == FieldType::Memo; }

    // Display format of numbers (",0.00", "R$###,###,##0.00") and dates
    // ("dd/mm/yyyy hh:nn"); displayText shows the value through it with the
    // display settings' separators.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    QString displayText() const;

    QVariant value() const;
    // Writes the value, converted to the field's type; an empty text is Null.
    // The query must be in edit or insert state. onValidate may refuse by
    // throwing: the old value stays. onChange runs after the value is in; when
    // it throws, the old value is put back too.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    // The value as fetched from the database (Null for a new record).
    QVariant oldValue() const;
    bool isNull() const;
    // A blob whose content was written since the record became current.
    bool blobModified() const;

    QString asString() const;
    void setAsString(const QString& value) { setValue(value); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    qint64 asInteger() const;
    void setAsInteger(qint64 value) { setValue(QVariant::fromValue<qint64>(value)); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }

    void setOnValidate(Handler handler) { onValidate_ = std::move(handler); }
    void setOnChange(Handler handler) { onChange_ = std::move(handler); }

private:
    friend class Query;
    void bind(int index, const ColumnInfo& column)
    {
        index_ = index;
        column_ = column;
    }
    void unbind() { index_ = -1; }

    Query* query_;
    QString name_;
    int index_ = -1;
    ColumnInfo column_;
    FieldType declaredType_ = FieldType::Unknown;
    QString displayFormat_;
    Handler onValidate_;
    Handler onChange_;
};

}  // namespace platform::db
