// A host that loads a plug-in as the ERP does and prints how long each step
// took in milliseconds:
//   starthost PLUGIN
//       an in-memory engine database with only the session rows; load,
//       DBSync, LibExit with unloading:  "load 41.2 dbsync 0.8 libexit 0.1"
//   starthost PLUGIN DATABASE SCREEN
//       the ERP's demo database (its routines registered, as the ERP's
//       server has them); load, DBSync, the screen export SCREEN called
//       without blocking, LibExit with unloading:
//       "load 41.2 dbsync 0.8 screen 9.1 libexit 0.1"
// The host runs no event loop of its own, like a host that is not a Qt
// program; a screen left open goes with the plug-in's application object.
#include "exports.h"
#include "oradb.h"

#include "platform/oradb/capi.h"
#include "routines/erproutines.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>

namespace {

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool writeSessionRows(void* db, bool createTable)
{
    if (createTable
        && oradb_exec(db, "CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100) NOT NULL, "
                          "C_VALUE VARCHAR2(4000), N_VALUE NUMBER) ON COMMIT PRESERVE ROWS")
               != 0)
        return false;
    return oradb_exec(db, "DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'") == 0
           && oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'KORVA', 1)") == 0
           && oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', '1', 2)") == 0
           && oradb_exec(db, "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*DEFAULT COMPANY', '1', 3)") == 0;
}

template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return 2;
    const bool withScreen = argc == 4;
    if (withScreen)
        erp::registerErpRoutines(platform::oradb::processRoutines());
    void* db = oradb_open(withScreen ? argv[2] : ":memory:", "KORVA");
    if (!db || !writeSessionRows(db, !withScreen)) {
        std::fprintf(stderr, "%s\n", oradb_errmsg(db));
        return 1;
    }

    double start = nowMs();
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    DBSyncFunction dbSync = nullptr;
    ScreenFunction screen = nullptr;
    LibExitFunction libExit = nullptr;
    if (!library || !find(library, "DBSync", dbSync) || !find(library, "LibExit", libExit)
        || (withScreen && !find(library, argv[3], screen)))
        return 1;
    const double load = nowMs() - start;

    start = nowMs();
    dbSync(0, db, 0);
    const double sync = nowMs() - start;

    double opened = 0;
    if (withScreen) {
        start = nowMs();
        screen(0, 0);
        opened = nowMs() - start;
    }

    start = nowMs();
    libExit();
    dlclose(library);
    const double release = nowMs() - start;

    oradb_close(db);
    if (withScreen)
        std::printf("load %.3f dbsync %.3f screen %.3f libexit %.3f\n", load, sync, opened, release);
    else
        std::printf("load %.3f dbsync %.3f libexit %.3f\n", load, sync, release);
    return 0;
}
