#include "qtsqlcursor.h"

#include "platform/db/row.h"
#include "platform/db/valueconversion.h"

#include <QDateTime>

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <charconv>
#include <limits>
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

// A number as servers write it ("-123", "1.50", Oracle's "-.5") straight
// into the row, as variantToNumber reads it (whole numbers, also "12.00",
// exactly; others as the nearest double) without its general parsing, which
// would cost more than the rest of the row. False for any other form.
bool addServerNumber(RowWriter& writer, QStringView text)
{
    char buffer[32];
    const qsizetype n = text.size();
    if (n == 0 || n > qsizetype(sizeof buffer))
        return false;
    qsizetype point = -1;
    bool fractionIsZero = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (point >= 0 && c != u'0')
                fractionIsZero = false;
        } else if (c == u'.' && point < 0) {
            point = i;
        } else if (!(c == u'-' && i == 0)) {
            return false;
        }
        buffer[i] = static_cast<char>(c);
    }
    const char* end = buffer + n;
    if (point < 0 || fractionIsZero) {
        const char* wholeEnd = point < 0 ? end : buffer + point;
        std::int64_t whole = 0;
        const auto [at, error] = std::from_chars(buffer, wholeEnd, whole);
        if (error == std::errc() && at == wholeEnd && wholeEnd != buffer) {
            writer.addInteger(whole);
            return true;
        }
        if (point < 0)
            return false;  // past 64 bits: the general reading decides
    }
    double value = 0;
    const auto [at, error] = std::from_chars(buffer, end, value);
    if (error != std::errc() || at != end)
        return false;
    writer.addFloat(value);
    return true;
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
    for (int c = 0; c < columns_.size(); ++c)
        addCell(writer, query_.value(c), exactNumber_[static_cast<std::size_t>(c)]);
    out.push_back(writer.endRow());
    return true;
}

// The common cells straight into the row (every cell of every row comes
// here); anything else by its type through RowWriter::addValue.
void QtSqlCursor::addCell(RowWriter& writer, const QVariant& value, bool exactNumber)
{
    if (value.isNull()) {
        writer.addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (exactNumber) {
            if (!addServerNumber(writer, text))
                writer.addValue(variantToNumber(value));
            return;
        }
        // Encoded into a buffer kept across cells: no allocation per text.
        const auto needed = static_cast<std::size_t>(utf8_.requiredSpace(text.size()));
        if (scratch_.size() < needed)
            scratch_.resize(needed);
        const char* end = utf8_.appendToBuffer(scratch_.data(), text);
        writer.addText(scratch_.data(), static_cast<std::size_t>(end - scratch_.data()));
        return;
    }
    case QMetaType::Int:
        writer.addInteger(*static_cast<const int*>(value.constData()));
        return;
    case QMetaType::LongLong:
        writer.addInteger(*static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::ULongLong:  // Qt's PostgreSQL driver gives a positive BIGINT so
        if (const qulonglong whole = *static_cast<const qulonglong*>(value.constData());
            whole <= static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) {
            writer.addInteger(static_cast<std::int64_t>(whole));
            return;
        }
        writer.addValue(value);  // past 64 bits: refused there
        return;
    case QMetaType::Double:
        writer.addFloat(*static_cast<const double*>(value.constData()));
        return;
    case QMetaType::QDateTime:
        writer.addDateTime(dateTimeToDays(*static_cast<const QDateTime*>(value.constData())));
        return;
    default:
        writer.addValue(value);
    }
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
