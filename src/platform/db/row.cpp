/*
 * Turns the values of a record into one block of bytes and reads them back. RowWriter fills a
 * scratch buffer column by column, and endRow copies it into a Row that owns its block and decodes
 * a cell when asked. For a QVariant, cellKindOf picks the kind and addValue passes the value to
 * the matching add. Date-times go through the day conversions both ways and are stored as doubles.
 * Cells are found by their end offsets alone, so columns have to be added in order.
 */
#include "row.h"

#include "databaseerror.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::db {

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;
}  // namespace

double dateTimeToDays(const QDateTime& value)
{
    // Before day zero the fraction still counts forward from midnight: 1899-12-29 06:00 is -1 +
    // 0.25 = -0.75.
    const double days = static_cast<double>(kDayZero.daysTo(value.date()));
    return days + value.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

QDateTime daysToDateTime(double days)
{
    // Rounding down, not toward zero, keeps the time of day positive: -0.75 gives day -1 and 0.25,
    // which is 06:00 on 1899-12-29.
    const double whole = std::floor(days);
    auto msecs = static_cast<qint64>(std::llround((days - whole) * kMillisecondsPerDay));
    auto date = kDayZero.addDays(static_cast<qint64>(whole));
    if (msecs >= static_cast<qint64>(kMillisecondsPerDay)) {  // rounding reached midnight
        date = date.addDays(1);
        msecs = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

CellKind cellKindOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return CellKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return CellKind::Integer;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Integers travel as 64-bit signed ones: past that, no double
        // either, but an error.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            throw DatabaseError(QStringLiteral("'%1' is out of the range of 64-bit integers").arg(value.toULongLong()));
        return CellKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return CellKind::DateTime;
    case QMetaType::QByteArray:
        return CellKind::Blob;
    // Types not listed, QTime among them, are stored as the text toString gives.
    default:
        return CellKind::Text;
    }
}

double variantToDays(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return dateTimeToDays(QDateTime(value.toDate(), QTime(0, 0)));
    return dateTimeToDays(value.toDateTime());
}

Row Row::clone() const
{
    if (!data_)
        return {};
    // The last end offset is also the payload's length. An integer and the text "abc" end at 8 and
    // 11, so the block is 8 + 2 + 11 = 21 bytes.
    const std::size_t size = headerOffsets() + static_cast<std::size_t>(columnCount_) +
                             (columnCount_ ? end(columnCount_ - 1) : 0);
    auto copy = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(copy.get(), data_.get(), size);
    return Row(std::move(copy), columnCount_);
}

std::uint32_t Row::begin(int column) const
{
    return column == 0 ? 0 : end(column - 1);
}

const char* Row::bytes(int column, int* length) const
{
    const std::uint32_t b = begin(column);
    *length = static_cast<int>(end(column) - b);
    return data_.get() + headerOffsets() + static_cast<std::size_t>(columnCount_) + b;
}

std::int64_t Row::integer(int column) const
{
    int length = 0;
    const char* p = bytes(column, &length);
    switch (kind(column)) {
    case CellKind::Integer: {
        std::int64_t v;
        // Copied rather than cast, since payloads are not aligned: with two columns they start at
        // byte 10.
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case CellKind::Float:
    case CellKind::DateTime: {
        double v;
        std::memcpy(&v, p, sizeof v);
        const double r = std::round(v);
        // Written as a negation so that NaN fails too. The upper bound is exclusive because 2^63
        // itself does not fit, and casting such a value would be undefined.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
            throw DatabaseError(QStringLiteral("'%1' is out of the range of 64-bit integers").arg(v, 0, 'g', 17));
        return static_cast<std::int64_t>(r);
    }
    // Null, Text and Blob cells read as 0, so a caller that must tell null from zero checks the
    // kind first.
    default:
        return 0;
    }
}

double Row::number(int column) const
{
    int length = 0;
    const char* p = bytes(column, &length);
    switch (kind(column)) {
    case CellKind::Integer: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<double>(v);
    }
    case CellKind::Float:
    case CellKind::DateTime: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default:
        return 0.0;
    }
}

QString Row::text(int column) const
{
    int length = 0;
    const char* p = bytes(column, &length);
    return QString::fromUtf8(p, length);
}

QByteArray Row::blob(int column) const
{
    int length = 0;
    const char* p = bytes(column, &length);
    return QByteArray(p, length);
}

// The original type is not kept: a bool comes back as qint64 and a QDate as a QDateTime at
// midnight.
QVariant Row::value(int column) const
{
    switch (kind(column)) {
    case CellKind::Null:
        return {};
    case CellKind::Integer:
        return QVariant::fromValue<qint64>(integer(column));
    case CellKind::Float:
        return number(column);
    case CellKind::Text:
        return text(column);
    case CellKind::Blob:
        return blob(column);
    case CellKind::DateTime:
        return daysToDateTime(number(column));
    }
    return {};
}

// With three columns the kinds start at byte 12 and the payloads at 15.
RowWriter::RowWriter(int columnCount)
    : columnCount_(columnCount),
      kindsStart_(sizeof(std::uint32_t) * static_cast<std::size_t>(columnCount)),
      payloadStart_(kindsStart_ + static_cast<std::size_t>(columnCount))
{
    grow(payloadStart_ + 256);
    // Counts the header as used, so that grow carries over the offsets and kinds already written.
    size_ = payloadStart_;
}

void RowWriter::grow(std::size_t needed)
{
    // Doubling keeps regrowth rare; a single value larger than that gets the size it needs.
    const std::size_t capacity = std::max(needed, capacity_ * 2);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_)
        std::memcpy(bigger.get(), buffer_.get(), size_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
}

void RowWriter::throwTooManyValues() const
{
    throw DatabaseError(QStringLiteral("Row has more values than its %1 columns").arg(columnCount_));
}

void RowWriter::addText(const QString& value)
{
    // The length stored is in UTF-8 bytes, not characters: "é" takes 2.
    const QByteArray utf8 = value.toUtf8();
    addText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void RowWriter::addValue(const QVariant& value)
{
    switch (cellKindOf(value)) {
    case CellKind::Null:
        addNull();
        return;
    case CellKind::Integer:
        addInteger(value.toLongLong());
        return;
    case CellKind::Float:
        addFloat(value.toDouble());
        return;
    case CellKind::DateTime:
        addDateTime(variantToDays(value));
        return;
    case CellKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        addBlob(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return;
    }
    case CellKind::Text:
        addText(value.toString());
        return;
    }
}

Row RowWriter::endRow()
{
    // Catches rows that are too short; a surplus value already threw when it was added. After this
    // throw the writer still holds the partial row until beginRow.
    if (column_ != columnCount_)
        throw DatabaseError(QStringLiteral("Row has %1 values for %2 columns").arg(column_).arg(columnCount_));
    auto data = std::make_unique_for_overwrite<char[]>(size_ ? size_ : 1);
    std::memcpy(data.get(), buffer_.get(), size_);
    // The buffer keeps its capacity for the next row; only the positions go back to the start.
    column_ = 0;
    size_ = payloadStart_;
    return Row(std::move(data), columnCount_);
}

}  // namespace platform::db
