/* The connection handle of a host that connects through Qt SQL.
 *
 * Such a host opens its own QSqlDatabase connection (QOCI, or QODBC with
 * Oracle's ODBC driver), writes its session rows through it, registers it
 * here by its connection name and hands the returned handle to the plug-in's
 * DBSync. The plug-in, in the same process and on the same thread, then runs
 * every statement in that connection's session. It never opens, closes or
 * reconfigures the connection: the host keeps it open while the handle is
 * registered, and unregisters the handle after LibExit, before closing it.
 *
 * The host and the plug-in must link the same shared engine library
 * (liboradb), which holds the handles, and the same Qt. */
#ifndef KORVA_QTSQLHANDLE_H
#define KORVA_QTSQLHANDLE_H

#if defined(_WIN32)
#  define KORVA_QTSQL_API __declspec(dllexport)
#else
#  define KORVA_QTSQL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the open Qt SQL connection named `connectionName` (UTF-8, as
 * given to QSqlDatabase::addDatabase). Returns its handle for DBSync, or NULL
 * when there is no open connection of that name; korva_qtsql_errmsg() then
 * says why. */
KORVA_QTSQL_API void *korva_qtsql_register(const char *connectionName);

/* Forgets a handle korva_qtsql_register returned; other handles and NULL are
 * ignored. The connection itself stays as it is. */
KORVA_QTSQL_API void korva_qtsql_unregister(void *handle);

/* Why this thread's last korva_qtsql_register failed ("" when it did not). */
KORVA_QTSQL_API const char *korva_qtsql_errmsg(void);

#ifdef __cplusplus
}
#endif

#endif /* KORVA_QTSQLHANDLE_H */
