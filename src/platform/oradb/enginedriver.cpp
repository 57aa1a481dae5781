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
        // A mistyped path is an error, never a new empty database.
        const QString create = db::parameterValue(params, QStringLiteral("CREATE DATABASE")).trimmed();
        const bool asked = create.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                           create.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        return std::make_unique<EngineConnection>(path, db::parameterValue(params, QStringLiteral("USER NAME")), routines,
                                                  asked ? OpenMode::Create : OpenMode::Existing);
    });
}

}  // namespace platform::oradb
