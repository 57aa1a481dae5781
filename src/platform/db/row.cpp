#include "row.h"

#include "databaseerror.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace platform::db {

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;
}  // namespace

double dateTimeToDays(const QDateTime& value)
{
    const double days = static_cast<double>(kDayZero.daysTo(value.date()));
    return days + value.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

QDateTime daysToDateTime(double days)
{
    const double whole = std::floor(days);
    auto msecs = static_cast<qint64>(std::llround((days - whole) * kMillisecondsPerDay));
    auto date = kDayZero.addDays(static_cast<qint64>(whole));
    if (msecs >= static_cast<qint64>(kMillisecondsPerDay)) {  // rounding reached midnight
        date = date.addDays(1);
        msecs = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

Row Row::clone() const
{
    if (!data_)
        return {};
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
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case CellKind::Float:
    case CellKind::DateTime: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<std::int64_t>(std::llround(v));
    }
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

RowWriter::RowWriter(int columnCount) : columnCount_(columnCount)
{
    kinds_.resize(static_cast<std::size_t>(columnCount));
    ends_.resize(static_cast<std::size_t>(columnCount));
    payload_.reserve(256);
}

void RowWriter::beginRow()
{
    column_ = 0;
    payload_.clear();
}

void RowWriter::addFixed(CellKind kind, const void* data, std::size_t length)
{
    if (column_ >= columnCount_)
        throw DatabaseError(QStringLiteral("Row has more values than its %1 columns").arg(columnCount_));
    const auto c = static_cast<std::size_t>(column_);
    kinds_[c] = kind;
    if (length) {
        // resize and copy rather than insert: this runs for every cell fetched
        const std::size_t at = payload_.size();
        payload_.resize(at + length);
        std::memcpy(payload_.data() + at, data, length);
    }
    ends_[c] = static_cast<std::uint32_t>(payload_.size());
    ++column_;
}

void RowWriter::addNull() { addFixed(CellKind::Null, nullptr, 0); }
void RowWriter::addInteger(std::int64_t value) { addFixed(CellKind::Integer, &value, sizeof value); }
void RowWriter::addFloat(double value) { addFixed(CellKind::Float, &value, sizeof value); }
void RowWriter::addDateTime(double days) { addFixed(CellKind::DateTime, &days, sizeof days); }
void RowWriter::addText(const char* utf8, std::size_t length) { addFixed(CellKind::Text, utf8, length); }
void RowWriter::addBlob(const void* data, std::size_t length) { addFixed(CellKind::Blob, data, length); }

void RowWriter::addText(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    addText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void RowWriter::addValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        addInteger(value.toLongLong());
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        addFloat(value.toDouble());
        return;
    case QMetaType::QDateTime:
        addDateTime(dateTimeToDays(value.toDateTime()));
        return;
    case QMetaType::QDate:
        addDateTime(dateTimeToDays(QDateTime(value.toDate(), QTime(0, 0))));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        addBlob(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return;
    }
    default:
        addText(value.toString());
        return;
    }
}

Row RowWriter::endRow()
{
    if (column_ != columnCount_)
        throw DatabaseError(QStringLiteral("Row has %1 values for %2 columns").arg(column_).arg(columnCount_));
    const std::size_t header = sizeof(std::uint32_t) * static_cast<std::size_t>(columnCount_);
    const std::size_t size = header + static_cast<std::size_t>(columnCount_) + payload_.size();
    auto data = std::make_unique_for_overwrite<char[]>(size ? size : 1);
    std::memcpy(data.get(), ends_.data(), header);
    std::memcpy(data.get() + header, kinds_.data(), static_cast<std::size_t>(columnCount_));
    if (!payload_.empty())
        std::memcpy(data.get() + header + static_cast<std::size_t>(columnCount_), payload_.data(), payload_.size());
    column_ = 0;
    payload_.clear();
    return Row(std::move(data), columnCount_);
}

}  // namespace platform::db
