#pragma once

#include "fieldtype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform::db {

// One named parameter of a statement: a data type (declared, or taken from
// the last typed setter) and a value. A parameter that was never given a
// value is unbound; opening a statement with an unbound parameter fails.
class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return dataType_; }
    void setDataType(FieldType type) { dataType_ = type; }

    // The value as it reaches the driver: converted to the declared type when
    // there is one.
    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    void clear();  // bound, Null
    bool isNull() const { return value_.isNull() || !value_.isValid(); }
    bool isBound() const { return bound_; }

    QString asString() const;
    void setAsString(const QString& value);
    double asFloat() const;
    void setAsFloat(double value);
    qint64 asInteger() const;
    void setAsInteger(qint64 value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value);

private:
    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

}  // namespace platform::db
