// A plug-in with the same four entry points and nothing of its own: what
// any plug-in on this platform pays to start (Qt and its application, the
// shared engine, the connection handle), the baseline of the start-up
// benchmark.
#include "exports.h"

#include "platform/db/driver.h"

#include <QApplication>

#include <memory>

namespace {

int argc = 1;
char name[] = "empty";
char* argv[] = {name, nullptr};

struct Loaded {
    Loaded()
    {
        if (!QApplication::instance())
            application = std::make_unique<QApplication>(argc, argv);
    }
    std::unique_ptr<QApplication> application;
} loaded;

}  // namespace

extern "C" {

KORVA_EXPORT void KORVA_CALL DBSync(int32_t, void* database, int32_t)
{
    try {
        platform::db::connectionForHandle(reinterpret_cast<platform::db::ConnectionHandle>(database));
    } catch (...) {
    }
}

KORVA_EXPORT void KORVA_CALL Ex_F_ParametrosTransportadora(int32_t, uint8_t) {}

KORVA_EXPORT void KORVA_CALL Ex_F_AfericaoTemperaturaVeicular(int32_t, uint8_t) {}

KORVA_EXPORT void KORVA_CALL LibExit(void) {}

}  // extern "C"
