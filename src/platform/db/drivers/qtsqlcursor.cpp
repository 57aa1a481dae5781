#include "qtsqlcursor.h"

#include "platform/db/valueconversion.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <utility>

namespace platform::db::qtsql {

namespace {

FieldType fieldTypeOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// The native type codes of exact decimal numbers. Oracle's client describes
// NUMBER, FLOAT and the binary floats as SQLT_INT, SQLT_FLT, SQLT_NUM,
// SQLT_VNU, SQLT_UIN, SQLT_BFLOAT, SQLT_BDOUBLE, SQLT_IBFLOAT and
// SQLT_IBDOUBLE, which Qt's Oracle driver reads as text in high precision;
// PostgreSQL's NUMERIC is type 1700; ODBC's SQL_NUMERIC and SQL_DECIMAL are 2 and 3.
bool isExactDecimal(const QSqlField& field, const Flavour& flavour)
{
    const QString& driver = flavour.driverName();
    if (driver == QLatin1String("QOCI")) {
        switch (field.typeID()) {
        case 2: case 3: case 4: case 6: case 21: case 22: case 68: case 100: case 101:
            return field.metaType().id() == QMetaType::QString;
        default:
            return false;
        }
    }
    if (driver == QLatin1String("QPSQL"))
        return field.typeID() == 1700;
    if (driver == QLatin1String("QODBC"))
        return field.typeID() == 2 || field.typeID() == 3;
    return false;
}

ColumnInfo describe(const QSqlField& field, bool exactDecimal)
{
    ColumnInfo info;
    info.name = field.name();
    info.type = fieldTypeOf(field);
    info.nativeType = QString::fromLatin1(field.metaType().name());
    info.size = field.length() > 0 ? field.length() : 0;
    info.precision = field.precision() > 0 ? field.precision() : 0;
    if (exactDecimal) {
        // The drivers give the digits as the length and the scale as the
        // precision; up to 18 digits without a scale fit a 64-bit integer.
        info.nativeType = QStringLiteral("NUMBER");
        info.precision = field.length() > 0 && field.length() < 39 ? field.length() : 0;
        info.scale = std::max(field.precision(), 0);
        info.size = 0;
        info.type = info.precision > 0 && info.precision <= 18 && info.scale == 0 ? FieldType::Integer : FieldType::Float;
    }
    return info;
}

}  // namespace

QtSqlCursor::QtSqlCursor(QSqlQuery query, const Flavour& flavour, std::function<void()> release)
    : query_(std::move(query))
    , flavour_(flavour)
    , release_(std::move(release))
{
    const QSqlRecord record = query_.record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const ColumnInfo info = describe(field, isExactDecimal(field, flavour_));
        // Any number may come as text in high precision (ODBC sends its
        // doubles and reals so): it is read back exactly.
        exactNumber_.push_back(info.type == FieldType::Integer || info.type == FieldType::Float);
        columns_.push_back(info);
    }
}

QtSqlCursor::~QtSqlCursor()
{
    finish();
}

void QtSqlCursor::finish()
{
    done_ = true;
    if (release_)
        std::exchange(release_, nullptr)();
}

bool QtSqlCursor::readRow(RowWriter& writer, std::vector<Row>& out)
{
    if (!query_.next()) {
        const QSqlError error = query_.lastError();
        query_.finish();
        finish();
        if (error.isValid())
            throw flavour_.toDatabaseError(error);
        return false;
    }
    writer.beginRow();
    for (int c = 0; c < columns_.size(); ++c) {
        const QVariant value = query_.value(c);
        if (exactNumber_[static_cast<std::size_t>(c)] && value.typeId() == QMetaType::QString)
            writer.addValue(variantToNumber(value));
        else
            writer.addValue(value);
    }
    out.push_back(writer.endRow());
    return true;
}

int QtSqlCursor::fetch(RowWriter& writer, std::vector<Row>& out, int maxRows)
{
    int fetched = 0;
    while (fetched < maxRows && nextBuffered_ < buffered_.size()) {
        out.push_back(std::move(buffered_[nextBuffered_++]));
        ++fetched;
    }
    if (nextBuffered_ == buffered_.size() && !buffered_.empty()) {
        buffered_.clear();
        nextBuffered_ = 0;
    }
    if (fetched < maxRows && bufferingError_)
        throw *std::exchange(bufferingError_, std::nullopt);
    while (fetched < maxRows && !done_ && readRow(writer, out))
        ++fetched;
    return fetched;
}

void QtSqlCursor::bufferRemainingRows()
{
    // A failure belongs to this result, not to the statement that needed
    // the connection: it is reported where this result is read.
    RowWriter writer(static_cast<int>(columns_.size()));
    try {
        while (!done_ && readRow(writer, buffered_)) {
        }
    } catch (const DatabaseError& error) {
        bufferingError_ = error;
    }
}

}  // namespace platform::db::qtsql
