// The driver and connection-handle registries declared in driver.h.
#include "driver.h"

#include "databaseerror.h"
#include "drivers/qtsqldriver.h"
#include "drivers/sqlitedriver.h"

#include <map>
#include <mutex>

namespace platform::db {

namespace {

// The one mutex guards both maps and the handle counter, so each function below that touches them
// takes it first.
struct Registries {
    std::mutex mutex;
    std::map<QString, DriverFactory> drivers;  // upper-case names
    std::map<ConnectionHandle, std::shared_ptr<Connection>> connections;
    ConnectionHandle lastHandle = 0;

    Registries()
    {
        drivers.emplace(QStringLiteral("SQLITE"), &connectSqlite);
        drivers.emplace(QStringLiteral("QTSQL"), &connectQtSql);
        // The lambda copies the name, because the loop variable is gone by the time the factory
        // runs.
        for (const QString& qtDriver : {QStringLiteral("QOCI"), QStringLiteral("QODBC")})
            drivers.emplace(qtDriver, [qtDriver](const QStringList& params) { return connectQtSqlWith(qtDriver, params); });
    }
};

Registries& registries()
{
    // Built on the first call, so code that registers a driver during static initialization finds
    // the maps ready.
    static Registries instance;
    return instance;
}

}  // namespace

QString parameterValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" or with nothing before it are skipped, and the first match wins. Only
        // the name is trimmed: "PORT = 15" looked up as "port" gives " 15".
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void registerDriver(const QString& name, DriverFactory factory)
{
    Registries& r = registries();
    std::lock_guard lock(r.mutex);
    // Replaces a factory already held under the name, built-in ones included.
    r.drivers[name.toUpper()] = std::move(factory);
}

void unregisterDriver(const QString& name)
{
    Registries& r = registries();
    std::lock_guard lock(r.mutex);
    r.drivers.erase(name.toUpper());
}

std::unique_ptr<Connection> connectWithDriver(const QString& name, const QStringList& params)
{
    DriverFactory factory;
    {
        Registries& r = registries();
        std::lock_guard lock(r.mutex);
        const auto it = r.drivers.find(name.toUpper());
        if (it == r.drivers.end())
            throw DatabaseError(QStringLiteral("Driver '%1' not found").arg(name));
        // Copied out so that the factory runs after the lock is released: a slow connect holds up
        // no other caller, and a factory may use the registry without deadlocking on the
        // non-recursive mutex.
        factory = it->second;
    }
    return factory(params);
}

ConnectionHandle registerConnection(std::shared_ptr<Connection> connection)
{
    if (!connection)
        throw DatabaseError(QStringLiteral("No connection to register"));
    Registries& r = registries();
    std::lock_guard lock(r.mutex);
    // Handles are never reused, so a stale handle cannot name a newer connection.
    const ConnectionHandle handle = ++r.lastHandle;
    r.connections.emplace(handle, std::move(connection));
    return handle;
}

void unregisterConnection(ConnectionHandle handle)
{
    Registries& r = registries();
    std::lock_guard lock(r.mutex);
    // Drops only the registry's share; a connection still held elsewhere lives on. An unknown
    // handle is ignored.
    r.connections.erase(handle);
}

std::shared_ptr<Connection> connectionForHandle(ConnectionHandle handle)
{
    Registries& r = registries();
    std::lock_guard lock(r.mutex);
    const auto it = r.connections.find(handle);
    if (it == r.connections.end())
        throw DatabaseError(QStringLiteral("Unknown connection handle %1").arg(handle));
    // The caller gets its own share, which outlasts a later unregisterConnection.
    return it->second;
}

}  // namespace platform::db
