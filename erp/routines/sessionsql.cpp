#include "sessionsql.h"

#include "platform/db/driver.h"

namespace erp {

QVariantList sessionRow(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values)
{
    namespace db = platform::db;
    std::unique_ptr<db::Cursor> cursor = ctx.connection().open(db::SqlStatement{sql, values});
    const int columns = static_cast<int>(cursor->columns().size());
    db::RowWriter writer(columns);
    std::vector<db::Row> rows;
    cursor->fetch(writer, rows, 1);
    QVariantList out;
    if (!rows.empty()) {
        for (int c = 0; c < columns; ++c)
            out << rows.front().value(c);
    }
    return out;
}

QVariant sessionScalar(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values)
{
    const QVariantList row = sessionRow(ctx, sql, values);
    return row.isEmpty() ? QVariant() : row.front();
}

void sessionExecute(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values)
{
    ctx.connection().execute(platform::db::SqlStatement{sql, values});
}

}  // namespace erp
