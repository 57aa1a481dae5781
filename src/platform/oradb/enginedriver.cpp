#include "enginedriver.h"

#include "engineconnection.h"

namespace platform::oradb {

QString parameterValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const int eq = static_cast<int>(line.indexOf(QLatin1Char('=')));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

void registerEngineDriver(std::shared_ptr<RoutineRegistry> routines, const QString& driverName)
{
    db::registerDriver(driverName, [routines](const QStringList& params) -> std::unique_ptr<db::Connection> {
        QString path = parameterValue(params, QStringLiteral("DATABASE NAME"));
        if (path.isEmpty())
            path = parameterValue(params, QStringLiteral("SERVER NAME"));
        if (path.isEmpty())
            path = QStringLiteral(":memory:");
        return std::make_unique<EngineConnection>(path, parameterValue(params, QStringLiteral("USER NAME")), routines);
    });
}

}  // namespace platform::oradb
