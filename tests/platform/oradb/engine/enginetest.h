#pragma once

#include "platform/db/databaseerror.h"
#include "platform/oradb/engineconnection.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <memory>

namespace platform::oradb::test {

// Values as the tests compare them: numbers without trailing zeros, dates
// as yyyy-MM-dd HH:mm:ss, NULL as "<null>".
inline QString show(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

inline std::vector<QStringList> fetchAll(db::Cursor& cursor)
{
    db::RowWriter writer(static_cast<int>(cursor.columns().size()));
    std::vector<db::Row> rows;
    while (cursor.fetch(writer, rows, 100) == 100) {
    }
    std::vector<QStringList> out;
    for (const auto& row : rows) {
        QStringList cells;
        for (int c = 0; c < row.columnCount(); ++c)
            cells << show(row.value(c));
        out.push_back(cells);
    }
    return out;
}

// One in-memory engine database per test, with a small script of its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        routines = std::make_shared<RoutineRegistry>();
        connection = std::make_unique<EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("KORVA_VEN"), routines);
    }

    void script(const QString& text) { connection->executeScript(text); }

    std::vector<QStringList> rows(const QString& sql, const QVector<QVariant>& values = {})
    {
        auto cursor = connection->open(db::SqlStatement{sql, values});
        return fetchAll(*cursor);
    }

    // The lines of a result, cells joined by "|".
    QStringList lines(const QString& sql, const QVector<QVariant>& values = {})
    {
        QStringList out;
        for (const auto& r : rows(sql, values))
            out << r.join(QLatin1Char('|'));
        return out;
    }

    QString scalar(const QString& sql, const QVector<QVariant>& values = {})
    {
        const auto r = rows(sql, values);
        return r.empty() ? QStringLiteral("<no row>") : r[0][0];
    }

    std::int64_t exec(const QString& sql, const QVector<QVariant>& values = {})
    {
        return connection->execute(db::SqlStatement{sql, values});
    }

    // The error text a statement raises, empty when it runs.
    QString errorOf(const QString& sql, const QVector<QVariant>& values = {})
    {
        try {
            auto r = connection->run(db::SqlStatement{sql, values});
            if (r.cursor)
                fetchAll(*r.cursor);
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return {};
    }

    std::shared_ptr<RoutineRegistry> routines;
    std::unique_ptr<EngineConnection> connection;
};

}  // namespace platform::oradb::test
