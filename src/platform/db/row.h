#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::db {

// How one cell is stored. Rows are kept encoded, one allocation per row, so a
// fetched result costs a fraction of what a table of QVariants would; values
// are decoded only when a field is read.
enum class CellKind : std::uint8_t { Null, Integer, Float, Text, Blob, DateTime };

// Date-times travel as days since 1899-12-30 00:00 with the time of day as
// the fraction (no time zone: Oracle's DATE has none).
double dateTimeToDays(const QDateTime& value);
QDateTime daysToDateTime(double days);

// The kind of cell a QVariant is stored as. The one place that sorts Qt's
// types into integers, floats, date-times, blobs and texts, so that rows and
// every driver's binding agree. An unsigned integer past 2^63 - 1 throws
// DatabaseError: no driver would keep it exact.
CellKind cellKindOf(const QVariant& value);
// A QDateTime or QDate (at midnight) as days.
double variantToDays(const QVariant& value);

// An encoded row: [uint32 end offsets x n][kind x n][payloads]. Integers,
// floats and date-times take 8 bytes, texts are UTF-8, blobs raw bytes.
class Row {
public:
    Row() = default;
    Row(std::unique_ptr<char[]> data, int columnCount) : data_(std::move(data)), columnCount_(columnCount) {}
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;
    Row clone() const;

    bool isValid() const { return data_ != nullptr; }
    int columnCount() const { return columnCount_; }

    CellKind kind(int column) const {
        return static_cast<CellKind>(data_[headerOffsets() + column]);
    }
    bool isNull(int column) const { return kind(column) == CellKind::Null; }
    std::int64_t integer(int column) const;  // a Float cell rounded; throws past 64 bits
    double number(int column) const;  // Integer, Float or DateTime cell as a double
    QString text(int column) const;
    QByteArray blob(int column) const;
    // Raw bytes of a Text or Blob cell.
    const char* bytes(int column, int* length) const;

    // The cell as a QVariant: qint64, double, QString, QByteArray, QDateTime or null.
    QVariant value(int column) const;

private:
    std::size_t headerOffsets() const { return sizeof(std::uint32_t) * static_cast<std::size_t>(columnCount_); }
    std::uint32_t begin(int column) const;
    std::uint32_t end(int column) const {
        std::uint32_t e;
        std::memcpy(&e, data_.get() + sizeof(std::uint32_t) * static_cast<std::size_t>(column), sizeof e);
        return e;
    }

    std::unique_ptr<char[]> data_;
    int columnCount_ = 0;
};

// Builds encoded rows. A driver calls beginRow, one add per column in order,
// then endRow. The scratch buffer already has the row's final layout and is
// reused, so a row costs one allocation and one copy; the adds are inline
// because they run for every cell fetched.
class RowWriter {
public:
    explicit RowWriter(int columnCount);

    int columnCount() const { return columnCount_; }

    void beginRow()
    {
        column_ = 0;
        size_ = payloadStart_;
    }
    void addNull() { mark(CellKind::Null); }
    void addInteger(std::int64_t value) { addFixed(CellKind::Integer, value); }
    void addFloat(double value) { addFixed(CellKind::Float, value); }
    void addDateTime(double days) { addFixed(CellKind::DateTime, days); }
    void addText(const char* utf8, std::size_t length) { addBytes(CellKind::Text, utf8, length); }
    void addText(const QString& value);
    void addBlob(const void* data, std::size_t length) { addBytes(CellKind::Blob, data, length); }
    // Encodes a QVariant by its type: numbers, texts, byte arrays, date-times, null.
    void addValue(const QVariant& value);
    Row endRow();

private:
    template <typename T>
    void addFixed(CellKind kind, T value)
    {
        reserve(sizeof value);
        std::memcpy(buffer_.get() + size_, &value, sizeof value);
        size_ += sizeof value;
        mark(kind);
    }
    void addBytes(CellKind kind, const void* data, std::size_t length)
    {
        if (length) {
            reserve(length);
            std::memcpy(buffer_.get() + size_, data, length);
            size_ += length;
        }
        mark(kind);
    }
    void mark(CellKind kind)
    {
        if (column_ >= columnCount_)
            throwTooManyValues();
        const auto column = static_cast<std::size_t>(column_);
        buffer_[kindsStart_ + column] = static_cast<char>(kind);
        const auto end = static_cast<std::uint32_t>(size_ - payloadStart_);
        std::memcpy(buffer_.get() + sizeof(std::uint32_t) * column, &end, sizeof end);
        ++column_;
    }
    void reserve(std::size_t extra)
    {
        if (size_ + extra > capacity_)
            grow(size_ + extra);
    }
    void grow(std::size_t needed);
    [[noreturn]] void throwTooManyValues() const;

    int columnCount_;
    int column_ = 0;
    std::size_t kindsStart_;
    std::size_t payloadStart_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace platform::db
