#pragma once

#include <QString>

namespace platform::db {

// Types a field can have. Drivers report them per column; a form may declare
// one where the driver cannot tell (a computed column, a NULL literal).
enum class FieldType {
    Unknown,
    String,    // VARCHAR2, CHAR
    Integer,   // NUMBER(p) with p <= 18 and no scale
    Float,     // NUMBER, NUMBER(p,s), FLOAT
    DateTime,  // DATE
    Blob,      // BLOB, RAW
    Memo,      // CLOB
};

QString fieldTypeName(FieldType type);

// Metadata of one result column as the driver reports it.
struct ColumnInfo {
    QString name;           // as the database reports it (Oracle: unquoted names upper case)
    FieldType type = FieldType::Unknown;
    QString nativeType;     // the database's own type name, e.g. "NUMBER", "VARCHAR2"
    int size = 0;           // characters for strings, 0 when unknown
    int precision = 0;      // numbers: total digits, 0 when unknown
    int scale = 0;          // numbers: digits after the point
};

}  // namespace platform::db
