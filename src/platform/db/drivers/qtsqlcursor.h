#pragma once

#include "platform/db/driver.h"
#include "qtsqlflavour.h"

#include <QSqlQuery>
#include <QStringEncoder>

#include <functional>
#include <optional>
#include <vector>

namespace platform::db::qtsql {

// A result read through one of Qt's SQL drivers, forward, in row sets.
// Exact numbers (Oracle's NUMBER, NUMERIC and DECIMAL elsewhere) arrive as
// text in Qt's high-precision mode and become the exact value here, so that
// no integer goes through a double (9007199254740993 would come back as ...992).
class QtSqlCursor final : public Cursor {
public:
    // `release` runs once, as soon as the cursor no longer reads from the
    // connection: the result read to its end, buffered, or the cursor gone.
    QtSqlCursor(QSqlQuery query, const Flavour& flavour, std::function<void()> release);
    ~QtSqlCursor() override;
    QtSqlCursor(const QtSqlCursor&) = delete;
    QtSqlCursor& operator=(const QtSqlCursor&) = delete;

    const QVector<ColumnInfo>& columns() const override { return columns_; }
    int fetch(RowWriter& writer, std::vector<Row>& out, int maxRows) override;

    // Reads the rest of the result into memory, so that the connection is
    // free for another statement; fetch then hands out these rows.
    void bufferRemainingRows();

private:
    // Reads the driver's next row through the writer; false at the end.
    bool readRow(RowWriter& writer, std::vector<Row>& out);
    void addCell(RowWriter& writer, const QVariant& value, bool exactNumber);
    void finish();

    QSqlQuery query_;
    Flavour flavour_;
    std::function<void()> release_;
    QVector<ColumnInfo> columns_;
    std::vector<bool> exactNumber_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::vector<char> scratch_;
    std::vector<Row> buffered_;
    std::size_t nextBuffered_ = 0;
    std::optional<DatabaseError> bufferingError_;  // reported after the buffered rows
    bool done_ = false;
};

}  // namespace platform::db::qtsql
