/* A plain C host that loads a plug-in, opens an in-memory engine database,
 * writes the session rows, calls DBSync and LibExit and unloads the plug-in,
 * printing how long each step took in milliseconds:
 *   load 41.2 dbsync 0.8 libexit 0.1 */
#define _POSIX_C_SOURCE 200809L

#include "exports.h"
#include "oradb.h"

#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    void *db = oradb_open(":memory:", "KORVA");
    if (!db
        || oradb_exec(db, "CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100) NOT NULL, "
                          "C_VALUE VARCHAR2(4000), N_VALUE NUMBER) ON COMMIT PRESERVE ROWS") != 0
        || oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'KORVA', 1)") != 0
        || oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', '1', 2)") != 0
        || oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*DEFAULT COMPANY', '1', 3)") != 0)
        return 1;

    double start = nowMs();
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 1;
    DBSyncFunction dbSync;
    LibExitFunction libExit;
    *(void **)&dbSync = dlsym(library, "DBSync");
    *(void **)&libExit = dlsym(library, "LibExit");
    if (!dbSync || !libExit)
        return 1;
    const double load = nowMs() - start;

    start = nowMs();
    dbSync(0, db, 0);
    const double sync = nowMs() - start;

    start = nowMs();
    libExit();
    dlclose(library);
    const double release = nowMs() - start;

    oradb_close(db);
    printf("load %.3f dbsync %.3f libexit %.3f\n", load, sync, release);
    return 0;
}
