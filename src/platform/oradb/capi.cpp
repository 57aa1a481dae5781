// The engine's C interface (include/oradb.h). Handles are those of the
// dataset layer's connection registry, so a library in the same process
// attaches a Database to the value oradb_open returned.
#include "include/oradb.h"

#include "capi.h"
#include "engineconnection.h"
#include "enginedriver.h"
#include "translation.h"

#include "platform/db/databaseerror.h"
#include "platform/db/driver.h"

#include <QStringDecoder>

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::oradb {

namespace {

std::shared_ptr<RoutineRegistry> sharedProcessRoutines()
{
    static const auto routines = std::make_shared<RoutineRegistry>();
    return routines;
}

// Self-logins through the dataset layer reach the same engine and routines.
[[maybe_unused]] const bool engineDriverRegistered = [] {
    registerEngineDriver(sharedProcessRoutines());
    return true;
}();

struct OpenConnection {
    std::shared_ptr<EngineConnection> connection;
    std::string lastError;
};

struct OpenConnections {
    std::mutex mutex;
    std::map<db::ConnectionHandle, OpenConnection> byHandle;
};

OpenConnections& openConnections()
{
    static OpenConnections instance;
    return instance;
}

// Errors that belong to no open connection, per thread as errno is.
thread_local std::string unattachedError;

db::ConnectionHandle handleOf(void* h)
{
    return reinterpret_cast<db::ConnectionHandle>(h);
}

std::string errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "ORADB: unknown error";
    }
}

int errorNumber(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::DatabaseError& e) {
        return e.code() != 0 ? e.code() : -1;
    } catch (...) {
        return -1;
    }
}

// Text from the host: UTF-8 or refused, so that text in an 8-bit code page
// is never stored as replacement marks.
QString fromHost(const char* text, const char* what)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString decoded = utf8(QByteArrayView(text));
    if (utf8.hasError())
        throw db::DatabaseError(QStringLiteral("ORADB: the %1 is not valid UTF-8").arg(QLatin1String(what)));
    return decoded;
}

}  // namespace

RoutineRegistry& processRoutines()
{
    return *sharedProcessRoutines();
}

}  // namespace platform::oradb

using namespace platform;

extern "C" {

ORADB_API void* oradb_open(const char* path, const char* user)
{
    try {
        if (!path || !*path)
            throw db::DatabaseError(QStringLiteral("ORADB: no database path given"));
        auto connection = std::make_shared<oradb::EngineConnection>(
            oradb::fromHost(path, "database path"), user ? oradb::fromHost(user, "user name") : QString(),
            oradb::sharedProcessRoutines());
        const db::ConnectionHandle handle = db::registerConnection(connection);
        oradb::OpenConnections& open = oradb::openConnections();
        std::lock_guard lock(open.mutex);
        open.byHandle[handle].connection = std::move(connection);
        oradb::unattachedError.clear();
        return reinterpret_cast<void*>(handle);
    } catch (...) {
        oradb::unattachedError = oradb::errorText(std::current_exception());
        return nullptr;
    }
}

ORADB_API int oradb_exec(void* h, const char* sql)
{
    oradb::OpenConnections& open = oradb::openConnections();
    std::shared_ptr<oradb::EngineConnection> connection;
    {
        std::lock_guard lock(open.mutex);
        const auto it = open.byHandle.find(oradb::handleOf(h));
        if (it == open.byHandle.end()) {
            oradb::unattachedError = "ORADB: unknown connection handle";
            return -1;
        }
        connection = it->second.connection;
    }
    std::string error;
    int result = 0;
    bool opened = false;
    try {
        if (!sql)
            throw db::DatabaseError(QStringLiteral("ORADB: no statement given"));
        const QString text = oradb::fromHost(sql, "statement");
        // As in Oracle, a change stays the session's own until COMMIT: the
        // first change after a commit opens the transaction it belongs to.
        // (The connection alone commits each statement, as the dataset
        // layer's own sessions want.)
        using Kind = oradb::Translation::Kind;
        const Kind kind = connection->translation(text)->kind;
        if ((kind == Kind::Dml || kind == Kind::Block) && !connection->inTransaction()) {
            connection->startTransaction();
            opened = true;
        }
        connection->run(db::SqlStatement{text, {}});
    } catch (...) {
        error = oradb::errorText(std::current_exception());
        result = oradb::errorNumber(std::current_exception());
        // A change that failed leaves nothing pending: the transaction it
        // opened goes, and with it the database file's write lock.
        try {
            if (opened && connection->inTransaction())
                connection->rollback();
        } catch (...) {
        }
    }
    std::lock_guard lock(open.mutex);
    if (const auto it = open.byHandle.find(oradb::handleOf(h)); it != open.byHandle.end())
        it->second.lastError = std::move(error);
    return result;
}

ORADB_API const char* oradb_errmsg(void* h)
{
    oradb::OpenConnections& open = oradb::openConnections();
    std::lock_guard lock(open.mutex);
    const auto it = open.byHandle.find(oradb::handleOf(h));
    return it != open.byHandle.end() ? it->second.lastError.c_str() : oradb::unattachedError.c_str();
}

ORADB_API void oradb_close(void* h)
{
    std::shared_ptr<oradb::EngineConnection> closing;
    {
        oradb::OpenConnections& open = oradb::openConnections();
        std::lock_guard lock(open.mutex);
        const auto it = open.byHandle.find(oradb::handleOf(h));
        if (it == open.byHandle.end())
            return;
        closing = std::move(it->second.connection);
        open.byHandle.erase(it);
    }
    db::unregisterConnection(oradb::handleOf(h));
    // `closing` ends the session here, outside the lock, unless a Database
    // attached to the handle still holds it.
}

}  // extern "C"
