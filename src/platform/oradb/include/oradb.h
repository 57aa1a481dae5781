/* The embedded Oracle-dialect engine for hosts written in plain C.
 *
 * A host opens its connection here and hands the returned pointer to the
 * plug-in's DBSync as its database handle. The host and the plug-in link the
 * same shared engine library, so both work in one session of one engine. */
#ifndef ORADB_H
#define ORADB_H

#if defined(_WIN32)
#  if defined(ORADB_BUILDING)
#    define ORADB_API __declspec(dllexport)
#  else
#    define ORADB_API __declspec(dllimport)
#  endif
#else
#  define ORADB_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the existing engine database file `path` (a mistyped path is an
 * error, never a new empty database; `erpdb demo FILE` makes one), or
 * ":memory:" for a private database that lives as long as the connection,
 * as the database user `user` (NULL or "" for KORVA). Returns the
 * connection's handle, or NULL on failure, when oradb_errmsg(NULL) says why.
 * Every text passed to the engine is UTF-8; text that is not is refused. */
ORADB_API void *oradb_open(const char *path, const char *user);

/* Runs one SQL statement or anonymous PL/SQL block in the connection's
 * session, without parameters; rows a query returns are dropped. As in
 * Oracle, changes stay uncommitted until a COMMIT (or DDL) and ROLLBACK
 * takes them back; while changes are pending the session holds the database
 * file's write lock, so other processes wait to write. Returns 0 on success,
 * otherwise the Oracle error number (ORA-00942 gives 942), or -1 for an
 * error without one; oradb_errmsg(h) then gives its text. */
ORADB_API int oradb_exec(void *h, const char *sql);

/* The text of the last error of `h` ("" when its last call succeeded); for
 * NULL or an unknown handle, the last error of this thread that belonged to
 * no open connection (a failed oradb_open, an unknown handle). The text is
 * UTF-8 and stays valid until the next call with the same handle. */
ORADB_API const char *oradb_errmsg(void *h);

/* Closes the connection and forgets the handle; NULL and unknown handles are
 * ignored. A plug-in still attached to it keeps the session until it lets it go. */
ORADB_API void oradb_close(void *h);

#ifdef __cplusplus
}
#endif

#endif /* ORADB_H */
