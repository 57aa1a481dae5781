#pragma once

#include "platform/oradb/routines.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::oradb {
class EngineConnection;
}

namespace erp {

// The stand-in's scripts, embedded in the binary: schema first, then demo
// data, each group in file-name order. Names are resource paths.
QStringList schemaScripts();
QStringList demoScripts();
QString scriptText(const QString& resourcePath);

// A registry holding the ERP's routines, for connections to the stand-in.
std::shared_ptr<platform::oradb::RoutineRegistry> erpRoutineRegistry();

// Runs the schema scripts (DDL: each statement commits, as in Oracle).
void createSchema(platform::oradb::EngineConnection& connection);
// Runs the demo data scripts in one transaction: all or nothing.
void loadDemoData(platform::oradb::EngineConnection& connection);

enum class ExistingFile { Refuse, Replace };

// Creates the database file `path` with the schema and the demo data. An
// existing file is refused (DatabaseError) or removed first.
void createDemoDatabase(const QString& path, ExistingFile existing = ExistingFile::Refuse);

// Removes a database file and SQLite's side files; false when one stays.
bool removeDatabaseFile(const QString& path);

}  // namespace erp
