#pragma once

// Tests on an engine database file shared by several sessions and processes.
#include "enginetest.h"
#include "qtprinters.h"

#include <QProcess>
#include <QTemporaryDir>

namespace platform::oradb::test {

// A run of the oradb program: another process on the same file.
struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ShellRun oradb(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(ORADB_BINARY), arguments);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class FileTest : public ::testing::Test {
protected:
    FileTest() : path(dir.filePath(QStringLiteral("engine.db"))) {}

    // A session of its own process, as far as the engine can tell: a
    // registry of its own shares nothing in memory with the others.
    std::unique_ptr<EngineConnection> session(OpenMode mode = OpenMode::Create) const
    {
        return std::make_unique<EngineConnection>(path, QStringLiteral("KORVA"), std::make_shared<RoutineRegistry>(), mode);
    }

    static QString scalarOf(EngineConnection& c, const QString& sql)
    {
        auto cursor = c.open(db::SqlStatement{sql, {}});
        const auto r = fetchAll(*cursor);
        return r.empty() ? QStringLiteral("<no row>") : r[0][0];
    }
    static std::int64_t run(EngineConnection& c, const QString& sql) { return c.execute(db::SqlStatement{sql, {}}); }
    // The error a statement raises, empty when it runs.
    static QString errorOf(EngineConnection& c, const QString& sql)
    {
        try {
            auto r = c.run(db::SqlStatement{sql, {}});
            if (r.cursor)
                fetchAll(*r.cursor);
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return {};
    }

    QTemporaryDir dir;
    QString path;
};

}  // namespace platform::oradb::test
