#pragma once

#include "library/gridlocalizer.h"
#include "library/loginsettings.h"

#include "platform/db/database.h"

#include <QObject>
#include <QString>

namespace platform::ui {
class Application;
class LanguageDispatcher;
}

// The one non-visual container every screen shares: the database component
// that every query reaches through the alias "Data_Base", the language
// dispatcher the translated forms follow, and the grids' localizer.
class TDataModule_Library : public QObject {
    Q_OBJECT

public:
    // Owned by the application object. `hostFolder` is the folder of the
    // host's executable, where the grid translation file is looked for;
    // `login` holds the installation settings for a login of its own.
    TDataModule_Library(platform::ui::Application& owner, const QString& hostFolder, const LoginSettings& login);
    ~TDataModule_Library() override;

    // Not connected until the host's handle is attached or a query makes
    // it log in by itself with its parameters.
    platform::db::Database Database1;
    // The application object's dispatcher: 1 Portuguese, 2 Spanish, 3 English.
    platform::ui::LanguageDispatcher* siLangDispatcher_Main;
    GridLocalizer cxLocalizer;

    // Makes the company the current company of the database session.
    void SetEmpresa(double codigo_empresa);

private:
    void DataModuleCreate(const QString& hostFolder);
    void Database1AfterConnect(platform::db::Database& database);
    void enableRole(platform::db::Database& database);

    QString rolePassword_;
    QString unreadableSettingsFile_;
};

// The data module while the library is loaded; cleared by LibExit.
extern TDataModule_Library* DataModule_Library;
