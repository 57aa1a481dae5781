#pragma once

#include "database/demodatabase.h"

#include "qtprinters.h"

#include "platform/db/databaseerror.h"
#include "platform/oradb/engineconnection.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>


namespace erp::test {

// The first row of a result as text cells ("" for NULL), or an empty list.
inline QStringList firstRow(platform::oradb::EngineConnection& c, const QString& sql, const QVector<QVariant>& values = {})
{
    namespace db = platform::db;
    std::unique_ptr<db::Cursor> cursor = c.open(db::SqlStatement{sql, values});
    db::RowWriter writer(static_cast<int>(cursor->columns().size()));
    std::vector<db::Row> rows;
    cursor->fetch(writer, rows, 1);
    QStringList out;
    if (!rows.empty()) {
        for (int i = 0; i < rows.front().columnCount(); ++i) {
            const QVariant v = rows.front().value(i);
            out << (v.isNull() ? QString() : v.toString());
        }
    }
    return out;
}

// The first column of every row.
inline QStringList column(platform::oradb::EngineConnection& c, const QString& sql, const QVector<QVariant>& values = {})
{
    namespace db = platform::db;
    std::unique_ptr<db::Cursor> cursor = c.open(db::SqlStatement{sql, values});
    db::RowWriter writer(static_cast<int>(cursor->columns().size()));
    std::vector<db::Row> rows;
    while (cursor->fetch(writer, rows, 256) == 256) {
    }
    QStringList out;
    for (const db::Row& row : rows)
        out << (row.value(0).isNull() ? QString() : row.value(0).toString());
    return out;
}

inline QString scalar(platform::oradb::EngineConnection& c, const QString& sql, const QVector<QVariant>& values = {})
{
    const QStringList row = firstRow(c, sql, values);
    return row.isEmpty() ? QStringLiteral("<no row>") : row.front();
}

// The error text of a statement, empty when it runs.
inline QString errorOf(platform::oradb::EngineConnection& c, const QString& sql, const QVector<QVariant>& values = {})
{
    try {
        auto r = c.run(platform::db::SqlStatement{sql, values});
        if (r.cursor) {
            platform::db::RowWriter writer(static_cast<int>(r.cursor->columns().size()));
            std::vector<platform::db::Row> rows;
            while (r.cursor->fetch(writer, rows, 100) == 100) {
            }
        }
    } catch (const platform::db::DatabaseError& e) {
        return e.message();
    }
    return {};
}

// A fresh in-memory stand-in: the schema and no data but what a test adds.
inline std::unique_ptr<platform::oradb::EngineConnection> schemaOnly(const QString& user = QStringLiteral("KORVA"))
{
    auto c = std::make_unique<platform::oradb::EngineConnection>(QStringLiteral(":memory:"), user, erpRoutineRegistry());
    createSchema(*c);
    return c;
}

}  // namespace erp::test
