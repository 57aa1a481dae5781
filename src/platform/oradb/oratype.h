#pragma once

#include "platform/db/fieldtype.h"

#include <QString>

namespace platform::oradb {

// The Oracle type of a column or an expression, as the translator infers it.
struct OraType {
    enum class Kind { Unknown, Null, Number, Text, Date, Blob, Clob, Rowid, Boolean };
    Kind kind = Kind::Unknown;
    int size = 0;        // VARCHAR2/CHAR length; 0 unknown
    int precision = 0;   // NUMBER(p,s); 0 unknown
    int scale = -1;      // -1: none given (floating)
    bool fixedChar = false;  // CHAR(n): blank-padded

    static OraType number(int p = 0, int s = -1) { return {Kind::Number, 0, p, s, false}; }
    static OraType text(int n = 0) { return {Kind::Text, n, 0, -1, false}; }
    static OraType date() { return {Kind::Date, 0, 0, -1, false}; }
    static OraType of(Kind k) { return {k, 0, 0, -1, false}; }

    bool is(Kind k) const { return kind == k; }
    bool isTextual() const { return kind == Kind::Text || kind == Kind::Clob; }
};

// The Oracle type of a column declared as `name(size, scale)`.
OraType typeFromDeclaration(const QString& name, int size, int scale);

// How the dataset layer sees a column of that type.
db::ColumnInfo columnInfo(const QString& name, const OraType& type);

// Oracle's name of the type, as reported in metadata: "NUMBER", "VARCHAR2", ...
QString nativeTypeName(const OraType& type);

}  // namespace platform::oradb
