#pragma once

#include "routines.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::oradb {

// Registers the engine as a driver of the dataset layer. Its parameters are
// "DATABASE NAME=<file or :memory:>", "USER NAME=<user>" (the session's
// schema) and "CREATE DATABASE=TRUE" to create a file that is not there
// (without it, a missing file is an error); the routines are those of this
// engine database.
void registerEngineDriver(std::shared_ptr<RoutineRegistry> routines = {},
                          const QString& driverName = QStringLiteral("ORAENGINE"));


}  // namespace platform::oradb
