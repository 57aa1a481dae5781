#include "enginedriver.h"

#include "engineconnection.h"

namespace platform::oradb {

void registerEngineDriver(std::shared_ptr<RoutineRegistry> routines, const QString& driverName)
{
    db::registerDriver(driverName, [routines](const QStringList& params) -> std::unique_ptr<db::Connection> {
        QString path = db::parameterValue(params, QStringLiteral("DATABASE NAME"));
        if (path.isEmpty())
            path = db::parameterValue(params, QStringLiteral("SERVER NAME"));
        if (path.isEmpty())
            path = QStringLiteral(":memory:");
        return std::make_unique<EngineConnection>(path, db::parameterValue(params, QStringLiteral("USER NAME")), routines);
    });
}

}  // namespace platform::oradb
