/* A host written in plain C, without Qt: it loads the plug-in at run time,
 * opens an engine database through oradb.h, writes its session rows, calls
 * the four exports (and some of them badly), unloads the plug-in and exits 0
 * when everything behaved.
 *
 *   plainhost PLUGIN
 *
 * Run unattended (KORVA_UNATTENDED=1): the plug-in writes the text of each
 * message box to standard error after "[korva] ", which this host reads back. */
#define _POSIX_C_SOURCE 200809L

#include "exports.h"
#include "oradb.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int failures = 0;

static void check(int condition, const char *what)
{
    if (!condition) {
        fprintf(stdout, "FAILED: %s\n", what);
        ++failures;
    }
}

/* Standard error goes to a file while the plug-in runs, so that its
 * unattended message boxes can be read back one call at a time. */
static FILE *captured;
static long readUpTo;
static char lastMessages[4096];

static const char *messagesSinceLastCall(void)
{
    fflush(stderr);
    fseek(captured, readUpTo, SEEK_SET);
    size_t length = fread(lastMessages, 1, sizeof lastMessages - 1, captured);
    lastMessages[length] = '\0';
    readUpTo = ftell(captured);
    return lastMessages;
}

static void exec(void *db, const char *sql)
{
    if (oradb_exec(db, sql) != 0) {
        fprintf(stdout, "FAILED: %s: %s\n", sql, oradb_errmsg(db));
        ++failures;
    }
}

static const char *const sessionTable =
    "CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100) NOT NULL, "
    "C_VALUE VARCHAR2(4000), N_VALUE NUMBER) ON COMMIT PRESERVE ROWS";

static void writeSessionRows(void *db, const char *language)
{
    char sql[256];
    exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*SERVER NAME', 'DEMO', 1)");
    exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'KORVA', 2)");
    snprintf(sql, sizeof sql, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', '%s', 3)", language);
    exec(db, sql);
    exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*DEFAULT COMPANY', '1', 4)");
}

/* DBSync consumed the rows: a row count of 0 passes the check constraint. */
static int sessionRowsConsumed(void *db)
{
    return oradb_exec(db, "INSERT INTO KORVA.NO_ROWS_LEFT SELECT COUNT(*) FROM KORVA.KORVA_SESSION") == 0;
}

struct Plugin {
    void *library;
    DBSyncFunction dbSync;
    ScreenFunction parametros;
    ScreenFunction afericao;
    LibExitFunction libExit;
};

static int load(struct Plugin *plugin, const char *path)
{
    plugin->library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!plugin->library) {
        fprintf(stdout, "FAILED: dlopen: %s\n", dlerror());
        return 0;
    }
    /* POSIX's way from a data pointer to a function pointer. */
    *(void **)&plugin->dbSync = dlsym(plugin->library, "DBSync");
    *(void **)&plugin->parametros = dlsym(plugin->library, "Ex_F_ParametrosTransportadora");
    *(void **)&plugin->afericao = dlsym(plugin->library, "Ex_F_AfericaoTemperaturaVeicular");
    *(void **)&plugin->libExit = dlsym(plugin->library, "LibExit");
    return plugin->dbSync && plugin->parametros && plugin->afericao && plugin->libExit;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: plainhost PLUGIN\n");
        return 2;
    }
    captured = tmpfile();
    if (!captured || dup2(fileno(captured), STDERR_FILENO) < 0)
        return 2;

    void *db = oradb_open(":memory:", "KORVA");
    check(db != NULL, "oradb_open");
    if (!db)
        return 1;
    exec(db, sessionTable);
    exec(db, "CREATE TABLE KORVA.NO_ROWS_LEFT (N NUMBER CHECK (N = 0))");
    check(oradb_exec(db, "SELECT * FROM KORVA.NO_SUCH_TABLE") == 942, "oradb_exec gives the Oracle error number");
    check(strstr(oradb_errmsg(db), "ORA-00942") != NULL, "oradb_errmsg gives the error text");
    check(oradb_open("/nonexistent-folder/x.db", "KORVA") == NULL && oradb_errmsg(NULL)[0] != '\0',
          "a database that cannot be opened gives NULL and a reason");
    /* Text in the host's 8-bit code page is refused, never stored as
       replacement marks. */
    exec(db, "CREATE TABLE KORVA.TEXTO (T VARCHAR2(20))");
    check(oradb_exec(db, "INSERT INTO KORVA.TEXTO VALUES ('A\xC7\xC3O')") != 0 && strstr(oradb_errmsg(db), "UTF-8") != NULL,
          "a statement that is not UTF-8 is refused with a reason");
    check(oradb_exec(db, "INSERT INTO KORVA.NO_ROWS_LEFT SELECT COUNT(*) FROM KORVA.TEXTO") == 0,
          "nothing of a refused statement is written");
    /* As in Oracle, a change stays pending until COMMIT, and ROLLBACK takes
       back what is pending. */
    exec(db, "CREATE TABLE KORVA.PENDENTE (N NUMBER)");
    exec(db, "INSERT INTO KORVA.PENDENTE VALUES (1)");
    exec(db, "BEGIN INSERT INTO KORVA.PENDENTE VALUES (2); END;");
    exec(db, "ROLLBACK");
    check(oradb_exec(db, "INSERT INTO KORVA.NO_ROWS_LEFT SELECT COUNT(*) FROM KORVA.PENDENTE") == 0,
          "ROLLBACK takes back the changes that were not committed");
    exec(db, "INSERT INTO KORVA.PENDENTE VALUES (3)");
    exec(db, "COMMIT");
    exec(db, "ROLLBACK");
    check(oradb_exec(db, "INSERT INTO KORVA.NO_ROWS_LEFT SELECT COUNT(*) - 1 FROM KORVA.PENDENTE") == 0,
          "a committed change stays");
    void *utf8User = oradb_open(":memory:", "JO\xC3\x83O");
    check(utf8User != NULL, "a user name in UTF-8 is taken");
    oradb_close(utf8User);
    check(oradb_open(":memory:", "JO\xC3O") == NULL && strstr(oradb_errmsg(NULL), "UTF-8") != NULL,
          "a user name that is not UTF-8 is refused with a reason");

    struct Plugin plugin;
    if (!load(&plugin, argv[1]))
        return 1;

    /* The usual sequence: attach, open a screen without blocking, release. */
    writeSessionRows(db, "3");
    plugin.dbSync(0, db, 0);
    check(!strstr(messagesSinceLastCall(), "[korva]"), "DBSync shows nothing");
    check(sessionRowsConsumed(db), "DBSync consumes the session rows");
    /* Both screens read the ERP's routines and tables, which this session
       lacks: each opens without blocking, shows the database's error and the
       call returns. */
    plugin.afericao(0, 0);
    check(strstr(messagesSinceLastCall(), "[korva] ORA-") != NULL, "the gauging screen shows the database's error");
    plugin.parametros(0, 0);
    check(strstr(messagesSinceLastCall(), "[korva] ORA-") != NULL, "the parameters list shows the database's error");

    /* Bad input: each is shown and the call returns. */
    plugin.dbSync(0, NULL, 0);
    check(strstr(messagesSinceLastCall(), "nulo") != NULL, "a NULL handle is refused with a message");
    void *withoutSessionTable = oradb_open(":memory:", "KORVA");
    plugin.dbSync(0, withoutSessionTable, 0);
    check(strstr(messagesSinceLastCall(), "ORA-00942") != NULL, "a missing session table is shown");
    plugin.dbSync(0, (void *)(size_t)0x7fff1234, 0);
    check(strstr(messagesSinceLastCall(), "Unknown connection handle") != NULL, "an unknown handle is shown");

    /* Loaded twice: the same library, still working. */
    void *again = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    check(again == plugin.library, "a second dlopen gives the same library");
    writeSessionRows(db, "1");
    plugin.dbSync(0, db, 0);
    check(!strstr(messagesSinceLastCall(), "[korva]") && sessionRowsConsumed(db), "DBSync works after a second load");
    dlclose(again);

    /* LibExit twice, then unload and load again: the library starts up anew. */
    plugin.libExit();
    plugin.libExit();
    check(!strstr(messagesSinceLastCall(), "[korva]"), "a second LibExit does nothing");
    dlclose(plugin.library);
    struct Plugin reloaded;
    check(load(&reloaded, argv[1]), "the plug-in loads again");
    writeSessionRows(db, "2");
    reloaded.dbSync(0, db, 0);
    check(sessionRowsConsumed(db), "DBSync works after unloading and loading again");
    /* The gauging screen opens without blocking; over a database without the
     * ERP's schema it shows the database's error and the call returns. */
    reloaded.afericao(0, 0);
    check(strstr(messagesSinceLastCall(), "ORA-00904") != NULL, "the reloaded library opens the gauging screen");
    reloaded.libExit();
    dlclose(reloaded.library);

    oradb_close(withoutSessionTable);
    oradb_close(db);
    check(oradb_exec(db, "SELECT 1 FROM DUAL") == -1, "a closed handle is refused");

    if (failures)
        fprintf(stdout, "%d check(s) failed; the plug-in said:\n%s\n", failures, messagesSinceLastCall());
    return failures ? 1 : 0;
}
