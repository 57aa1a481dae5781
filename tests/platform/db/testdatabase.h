#pragma once

#include "platform/db/database.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"

#include <memory>

namespace platform::db::testing {

// An in-memory SQLite session under the alias "Data_Base", attached the way
// the host hands its connection over. `setup` is run on it first.
class TestDatabase {
public:
    explicit TestDatabase(const QString& setup = {})
        : connection_(std::make_shared<SqliteConnection>(QStringLiteral(":memory:"))),
          handle_(registerConnection(connection_)),
          database_(QStringLiteral("Data_Base"))
    {
        if (!setup.isEmpty())
            connection_->execute({setup, {}});
        database_.attach(handle_);
    }
    ~TestDatabase() { unregisterConnection(handle_); }

    Database& database() { return database_; }
    SqliteConnection& connection() { return *connection_; }
    ConnectionHandle handle() const { return handle_; }

    // The first column of the first row of `sql`, read past the dataset layer.
    QVariant scalar(const QString& sql)
    {
        std::unique_ptr<Cursor> cursor = connection_->open({sql, {}});
        RowWriter writer(static_cast<int>(cursor->columns().size()));
        std::vector<Row> rows;
        cursor->fetch(writer, rows, 1);
        return rows.empty() ? QVariant() : rows.front().value(0);
    }

private:
    std::shared_ptr<SqliteConnection> connection_;
    ConnectionHandle handle_;
    Database database_;
};

}  // namespace platform::db::testing
