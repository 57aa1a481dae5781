#include "library/lifecycle.h"

#include "library/databaseroutines.h"
#include "library/datamodule.h"

#include "framework/globaldialogs.h"
#include "gauging/screens.h"
#include "json/lifecycle.h"
#include "transport/parametrostransportadora.h"
#include "webservices/registration.h"

#include "platform/db/databaseerror.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/translationtable.h"

#include <QCoreApplication>

#include <stdexcept>
#include <utility>

namespace library {

namespace {

QString notAvailableText(LibraryScreen screen, platform::ui::Language language)
{
    const platform::ui::Translations texts{
        QStringLiteral("A tela \"%1\" não está disponível nesta versão da biblioteca."),
        QStringLiteral("La pantalla \"%1\" no está disponible en esta versión de la biblioteca."),
        QStringLiteral("The screen \"%1\" is not available in this build of the library."),
    };
    return texts.in(language).arg(screenCaption(screen));
}

}  // namespace

LibraryOptions LibraryOptions::forHost()
{
    return {QString(), LoginSettings::fromEnvironment(), Clocks::system()};
}

Lifecycle::Lifecycle(LibraryOptions options)
    : options_(std::move(options))
    , application_(std::make_unique<platform::ui::Application>())
{
    // Known only once a Qt application exists, which may be the library's own.
    if (options_.hostFolder.isEmpty())
        options_.hostFolder = QCoreApplication::applicationDirPath();
    try {
        startUp();
    } catch (...) {
        // Shown by the next entry point, which runs the start-up again.
    }
}

Lifecycle::~Lifecycle()
{
    LibExit();
    // The mapping tables and the service registrations live until the library goes.
    webservices::unregisterServices();
    json::unload();
}

void Lifecycle::startUp()
{
    // The lookup dialogs and the error dialog come before the data module.
    framework::createGlobalDialogs(*application_);
    DataModule_Library = new TDataModule_Library(*application_, options_.hostFolder, options_.login);
    setScreenFactory(LibraryScreen::ParametrosTransportadora, transport::CriaF_ParametrosTransportadora);
    gauging::installScreens();

    platform::db::FormatSettings settings = application_->formatSettings();
    settings.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    application_->setFormatSettings(settings);

    // Nothing in the library reads these yet; other modules of the ERP do.
    json::load();
    webservices::registerServices();
    started_ = true;
}

void Lifecycle::ensureStarted()
{
    if (!started_)
        startUp();
}

void Lifecycle::DBSync(platform::db::ConnectionHandle handle) noexcept
{
    platform::ui::guarded([&] {
        ensureStarted();
        // The application object has been in place since load: Qt needs no
        // window of its own for it.
        framework::installTranslate(*application_);
        platform::db::Database& database = DataModule_Library->Database1;
        database.closeDataSets();
        database.close();
        if (handle == 0)
            throw platform::db::DatabaseError(
                QStringLiteral("DBSync: o handle da conexão com o banco de dados é nulo."));
        database.attach(handle);

        QString parameters;
        ParametrosSessaoBDE(parameters);

        database.detach();
        database.setParams(parameters.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        database.attach(handle);

        bool isNumber = false;
        const int language = database.paramValue(QStringLiteral("LANGUAGE")).toInt(&isNumber);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(isNumber ? language : 1);
    });
}

void Lifecycle::openScreen(LibraryScreen screen, bool modal) noexcept
{
    platform::ui::guarded([&] {
        ensureStarted();
        const ScreenFactory& factory = screenFactory(screen);
        if (!factory) {
            const platform::ui::Language language = application_->languageDispatcher().activeLanguage();
            platform::ui::messageBox(notAvailableText(screen, language), platform::ui::MessageKind::Information,
                                     platform::ui::Buttons::Ok);
            return;
        }
        QWidget* form = factory(*application_, screenReference(screen));
        if (!form)
            throw std::runtime_error("The screen could not be created");
        AbreFormulario(form, modal, options_.clocks);
    });
}

void Lifecycle::LibExit() noexcept
{
    platform::ui::guarded([&] {
        framework::freeGlobalDialogs();
        delete std::exchange(DataModule_Library, nullptr);
        started_ = false;
    });
}

}  // namespace library
