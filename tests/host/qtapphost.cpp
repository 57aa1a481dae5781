// A host with a Qt application of its own that it tears down before it
// calls LibExit, as a Qt program ending its run does: the plug-in must not
// start itself up again (a Qt application of its own, its dialogs, its data
// module) only to release it.
//
//   qtapphost PLUGIN
#include "exports.h"
#include "oradb.h"

#include <QApplication>

#include "hostcheck.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace {

using hostcheck::check;
using hostcheck::failures;

using hostcheck::entryPoint;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qtapphost PLUGIN\n");
        return 2;
    }
    void* db = oradb_open(":memory:", "KORVA");
    check(db != nullptr, "oradb_open");
    if (!db)
        return 1;
    check(oradb_exec(db, "CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100) NOT NULL, "
                         "C_VALUE VARCHAR2(4000), N_VALUE NUMBER) ON COMMIT PRESERVE ROWS") == 0,
          "the session table");

    auto application = std::make_unique<QApplication>(argc, argv);
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::printf("FAILED: dlopen: %s\n", dlerror());
        return 1;
    }
    const auto dbSync = entryPoint<DBSyncFunction>(plugin, "DBSync");
    const auto libExit = entryPoint<LibExitFunction>(plugin, "LibExit");
    check(dbSync && libExit, "the entry points");
    if (!dbSync || !libExit)
        return 1;

    dbSync(0, db, 0);
    application.reset();
    libExit();
    check(QCoreApplication::instance() == nullptr, "LibExit after the host's Qt application is gone makes no new one");
    libExit();
    check(QCoreApplication::instance() == nullptr, "nor does a second LibExit");

    oradb_close(db);
    return failures ? 1 : 0;
}
