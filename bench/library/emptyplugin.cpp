// A plug-in with the same four entry points and nothing of its own: what
// any plug-in on this platform pays to start (Qt and its application, the
// shared engine, the connection handle) and to show a window with a text
// in it (the first text laid out loads the fonts) after one query of an ERP
// table on the host's connection (the first one a plug-in opens reads the
// database's catalog), the baseline of the start-up benchmark.
#include "exports.h"

#include "platform/db/driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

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
    // A screen opened without blocking stays with the application, as the
    // plug-in's do.
    std::unique_ptr<QWidget> screen;
    std::shared_ptr<platform::db::Connection> connection;
} loaded;

void showScreen(const char* caption)
{
    if (loaded.connection)
        loaded.connection->open({QStringLiteral("SELECT COUNT(*) FROM KORVA.USUARIO"), {}});
    loaded.screen = std::make_unique<QWidget>();
    loaded.screen->setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(loaded.screen.get());
    layout->addWidget(new QLabel(QString::fromUtf8(caption)));
    layout->addWidget(new QLineEdit(QString::fromUtf8(caption)));
    loaded.screen->resize(800, 600);
    loaded.screen->show();
}

}  // namespace

extern "C" {

KORVA_EXPORT void KORVA_CALL DBSync(int32_t, void* database, int32_t)
{
    try {
        loaded.connection = platform::db::connectionForHandle(reinterpret_cast<platform::db::ConnectionHandle>(database));
    } catch (...) {
    }
}

KORVA_EXPORT void KORVA_CALL Ex_F_ParametrosTransportadora(int32_t, uint8_t)
{
    showScreen("Parâmetros de Transportes");
}

KORVA_EXPORT void KORVA_CALL Ex_F_AfericaoTemperaturaVeicular(int32_t, uint8_t)
{
    showScreen("Aferição Temperatura Veicular");
}

KORVA_EXPORT void KORVA_CALL LibExit(void) {}

}  // extern "C"
