#include "oratype.h"

namespace platform::oradb {

OraType typeFromDeclaration(const QString& name, int size, int scale)
{
    if (name == QLatin1String("NUMBER"))
        return OraType::number(size > 0 ? size : 0, size > 0 ? std::max(scale, 0) : -1);
    if (name == QLatin1String("FLOAT"))
        return OraType::number();
    if (name == QLatin1String("VARCHAR2") || name == QLatin1String("NVARCHAR2"))
        return OraType::text(size);
    if (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR")) {
        OraType t = OraType::text(size);
        t.fixedChar = true;
        return t;
    }
    if (name == QLatin1String("DATE") || name == QLatin1String("TIMESTAMP"))
        return OraType::date();
    if (name == QLatin1String("BLOB") || name == QLatin1String("RAW"))
        return OraType::of(OraType::Kind::Blob);
    if (name == QLatin1String("CLOB") || name == QLatin1String("LONG"))
        return OraType::of(OraType::Kind::Clob);
    return OraType::of(OraType::Kind::Unknown);
}

QString nativeTypeName(const OraType& type)
{
    switch (type.kind) {
    case OraType::Kind::Number:
        return QStringLiteral("NUMBER");
    case OraType::Kind::Text:
        return type.fixedChar ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR2");
    case OraType::Kind::Date:
        return QStringLiteral("DATE");
    case OraType::Kind::Blob:
        return QStringLiteral("BLOB");
    case OraType::Kind::Clob:
        return QStringLiteral("CLOB");
    case OraType::Kind::Rowid:
        return QStringLiteral("ROWID");
    default:
        return QStringLiteral("VARCHAR2");
    }
}

db::ColumnInfo columnInfo(const QString& name, const OraType& type)
{
    db::ColumnInfo info;
    info.name = name;
    info.nativeType = nativeTypeName(type);
    switch (type.kind) {
    case OraType::Kind::Number:
        info.precision = type.precision;
        info.scale = std::max(type.scale, 0);
        info.type = type.precision > 0 && type.precision <= 18 && type.scale == 0 ? db::FieldType::Integer
                                                                                  : db::FieldType::Float;
        break;
    case OraType::Kind::Date:
        info.type = db::FieldType::DateTime;
        break;
    case OraType::Kind::Blob:
        info.type = db::FieldType::Blob;
        break;
    case OraType::Kind::Clob:
        info.type = db::FieldType::Memo;
        break;
    case OraType::Kind::Rowid:
        info.type = db::FieldType::String;
        info.size = 18;
        break;
    default:
        info.type = db::FieldType::String;
        info.size = type.size;
        break;
    }
    return info;
}

}  // namespace platform::oradb
