// The C interface of qtsqlhandle.h over the handle registry.
#include "qtsqlhandle.h"

#include "qtsqldriver.h"

#include <exception>
#include <string>

namespace {

thread_local std::string lastError;

platform::db::ConnectionHandle handleOf(void* handle)
{
    return reinterpret_cast<platform::db::ConnectionHandle>(handle);
}

}  // namespace

extern "C" {

KORVA_QTSQL_API void* korva_qtsql_register(const char* connectionName)
{
    try {
        const QString name = QString::fromUtf8(connectionName ? connectionName : "");
        const platform::db::ConnectionHandle handle = platform::db::registerQtSqlConnection(name);
        lastError.clear();
        return reinterpret_cast<void*>(handle);
    } catch (const std::exception& error) {
        lastError = error.what();
        return nullptr;
    }
}

KORVA_QTSQL_API void korva_qtsql_unregister(void* handle)
{
    // Only a borrowed Qt SQL connection: an engine handle is oradb_close's.
    try {
        if (dynamic_cast<platform::db::QtSqlConnection*>(platform::db::connectionForHandle(handleOf(handle)).get()))
            platform::db::unregisterConnection(handleOf(handle));
    } catch (const std::exception&) {
        // An unknown handle: nothing to forget.
    }
}

KORVA_QTSQL_API const char* korva_qtsql_errmsg(void)
{
    return lastError.c_str();
}

}  // extern "C"
