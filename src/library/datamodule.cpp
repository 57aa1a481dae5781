#include "library/datamodule.h"

#include "library/databasealias.h"

#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

#include <QDir>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

const QString kSetEmpresa = QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");

void runSetEmpresa(double codigoEmpresa)
{
    platform::db::Query query(kDatabaseAlias);
    query.setSql({kSetEmpresa});
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query.execute();
}

}  // namespace

TDataModule_Library::TDataModule_Library(platform::ui::Application& owner, const QString& hostFolder,
                                         const LoginSettings& login)
    : QObject(&owner)
    , Database1(kDatabaseAlias)
    , siLangDispatcher_Main(&owner.languageDispatcher())
    , rolePassword_(login.rolePassword)
    , unreadableSettingsFile_(login.unreadableFile)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.setDriverName(login.driver);
    Database1.setParams(login.designTimeParams());
    Database1.setAfterConnect([this](platform::db::Database& database) { Database1AfterConnect(database); });
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library()
{
    // An attached host connection is only released, never closed.
    Database1.close();
}

void TDataModule_Library::DataModuleCreate(const QString& hostFolder)
{
    const QString path = QDir(hostFolder).filePath(GridLocalizer::fileName());
    if (!QFileInfo::exists(path))
        return;
    // An unreadable file is treated as an absent one: the grids keep their texts.
    if (!cxLocalizer.loadFromFile(path))
        return;
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(platform::db::Database& database)
{
    enableRole(database);
    {
        platform::db::Query query(kDatabaseAlias);
        query.setSql({QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;")});
        query.execute();
    }
    bool isNumber = false;
    double company = database.paramValue(QStringLiteral("DEFAULT COMPANY")).toDouble(&isNumber);
    if (!isNumber)
        company = 1;
    runSetEmpresa(company);
}

void TDataModule_Library::enableRole(platform::db::Database& database)
{
    // The password travels as a quoted identifier, as SET ROLE takes no
    // parameters; one that would end the quotes or the line is refused
    // before it reaches the server.
    if (rolePassword_.isEmpty() && !unreadableSettingsFile_.isEmpty())
        throw platform::db::DatabaseError(
            QStringLiteral("O arquivo de configuração da biblioteca %1 não pode ser lido: a senha do papel KORVA_USER "
                           "não foi encontrada.")
                .arg(unreadableSettingsFile_));
    if (rolePassword_.isEmpty())
        throw platform::db::DatabaseError(
            QStringLiteral("A senha do papel KORVA_USER não está configurada (KORVA_ROLE_PASSWORD ou [role] password "
                           "do arquivo de configuração da biblioteca)."));
    for (const QChar c : rolePassword_)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            throw platform::db::DatabaseError(
                QStringLiteral("A senha do papel KORVA_USER configurada contém caracteres inválidos."));
    // Sent as it stands: no parameter is parsed out of the password.
    const QString sql = QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"") + rolePassword_ + QStringLiteral("\"");
    try {
        database.connection().execute({sql, {}});
    } catch (const std::exception& e) {
        // The password never reaches a message, whatever the driver's text holds.
        QString text = QString::fromUtf8(e.what());
        text.replace(rolePassword_, QStringLiteral("********"));
        const auto* databaseError = dynamic_cast<const platform::db::DatabaseError*>(&e);
        throw platform::db::DatabaseError(text, databaseError ? databaseError->code() : 0);
    }
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    runSetEmpresa(codigo_empresa);
}
