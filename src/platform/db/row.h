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
    std::int64_t integer(int column) const;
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
// then endRow; the scratch buffer is reused so a row costs one allocation.
class RowWriter {
public:
    explicit RowWriter(int columnCount);

    int columnCount() const { return columnCount_; }

    void beginRow();
    void addNull();
    void addInteger(std::int64_t value);
    void addFloat(double value);
    void addDateTime(double days);
    void addText(const char* utf8, std::size_t length);
    void addText(const QString& value);
    void addBlob(const void* data, std::size_t length);
    // Encodes a QVariant by its type: numbers, texts, byte arrays, date-times, null.
    void addValue(const QVariant& value);
    Row endRow();

private:
    void addFixed(CellKind kind, const void* data, std::size_t length);

    int columnCount_;
    int column_ = 0;
    std::vector<CellKind> kinds_;
    std::vector<std::uint32_t> ends_;
    std::vector<char> payload_;
};

}  // namespace platform::db
