#include "demodatabase.h"

#include "routines/erproutines.h"

#include "platform/db/databaseerror.h"
#include "platform/oradb/engineconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace erp {

namespace oradb = platform::oradb;
namespace db = platform::db;

namespace {

QStringList scriptsIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

void runScripts(oradb::EngineConnection& connection, const QStringList& scripts)
{
    for (const QString& path : scripts) {
        try {
            connection.executeScript(scriptText(path));
        } catch (const db::DatabaseError& e) {
            // Say which script failed; the engine's text stays first.
            throw db::DatabaseError(e.message() + QStringLiteral("\n(in %1)").arg(QFileInfo(path).fileName()), e.code());
        }
    }
}

}  // namespace

QStringList schemaScripts()
{
    return scriptsIn(QStringLiteral(":/erp/schema"));
}

QStringList demoScripts()
{
    return scriptsIn(QStringLiteral(":/erp/demo"));
}

QString scriptText(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(QStringLiteral("Script %1 not found").arg(resourcePath));
    return QString::fromUtf8(file.readAll());
}

std::shared_ptr<oradb::RoutineRegistry> erpRoutineRegistry()
{
    auto routines = std::make_shared<oradb::RoutineRegistry>();
    registerErpRoutines(*routines);
    return routines;
}

void createSchema(oradb::EngineConnection& connection)
{
    runScripts(connection, schemaScripts());
}

void loadDemoData(oradb::EngineConnection& connection)
{
    connection.startTransaction();
    try {
        runScripts(connection, demoScripts());
        connection.commit();
    } catch (...) {
        if (connection.inTransaction())
            connection.rollback();
        throw;
    }
}

bool removeDatabaseFile(const QString& path)
{
    bool ok = true;
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file))
            ok = QFile::remove(file) && ok;
    }
    return ok;
}

void createDemoDatabase(const QString& path, ExistingFile existing)
{
    if (QFileInfo::exists(path)) {
        if (existing == ExistingFile::Refuse)
            throw db::DatabaseError(QStringLiteral("%1 already exists; nothing was changed").arg(path));
        if (!removeDatabaseFile(path))
            throw db::DatabaseError(QStringLiteral("%1 cannot be removed").arg(path));
    }
    try {
        oradb::EngineConnection connection(path, QStringLiteral("KORVA"), erpRoutineRegistry(), oradb::OpenMode::Create);
        createSchema(connection);
        loadDemoData(connection);
    } catch (...) {
        // A half-built file would be mistaken for a demo database.
        removeDatabaseFile(path);
        throw;
    }
}

}  // namespace erp
