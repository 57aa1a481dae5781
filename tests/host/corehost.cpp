// A Qt host without widgets (a QCoreApplication: a console program or a
// service): the plug-in cannot show its windows in it, nor make a widget
// application of its own beside the host's. Each entry point says so on
// standard error and returns; the host's process goes on.
//
//   corehost PLUGIN
#include "exports.h"
#include "oradb.h"

#include <QCoreApplication>

#include "hostcheck.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using hostcheck::check;
using hostcheck::failures;

// Standard error goes to a file while the plug-in runs, to be read back.
std::FILE* captured = nullptr;

bool reported(const char* text)
{
    std::fflush(stderr);
    char buffer[8192];
    std::rewind(captured);
    const size_t length = std::fread(buffer, 1, sizeof buffer - 1, captured);
    buffer[length] = '\0';
    return std::strstr(buffer, text) != nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corehost PLUGIN\n");
        return 2;
    }
    captured = std::tmpfile();
    if (!captured || dup2(fileno(captured), STDERR_FILENO) < 0)
        return 2;
    QCoreApplication application(argc, argv);
    void* db = oradb_open(":memory:", "KORVA");
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!db || !plugin) {
        std::printf("FAILED: %s\n", db ? dlerror() : oradb_errmsg(nullptr));
        return 1;
    }
    const auto dbSync = reinterpret_cast<DBSyncFunction>(dlsym(plugin, "DBSync"));
    const auto afericao = reinterpret_cast<ScreenFunction>(dlsym(plugin, "Ex_F_AfericaoTemperaturaVeicular"));
    const auto libExit = reinterpret_cast<LibExitFunction>(dlsym(plugin, "LibExit"));
    check(dbSync && afericao && libExit, "the entry points");
    if (!dbSync || !afericao || !libExit)
        return 1;

    // The session has no session table: DBSync would show the database's error.
    dbSync(0, db, 0);
    afericao(0, 1);
    libExit();

    check(reported("QApplication"), "the entry points say that the host's Qt application has no widgets");
    check(QCoreApplication::instance() == &application, "the host's Qt application stays the only one");
    oradb_close(db);
    return failures ? 1 : 0;
}
