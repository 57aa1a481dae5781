#include "platform/ui/qttranslations.h"

#include "platform/ui/languagedispatcher.h"
#include "platform/ui/translationtable.h"

#include "platform/db/valueconversion.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform::ui {

QLocale languageLocale(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QLocale(QLocale::Spanish);
    case Language::English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case Language::Portuguese:
        break;
    }
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

db::DataTexts dataTextsFor(Language language)
{
    static const Translations notAFloat{QStringLiteral("'%1' não é um valor numérico válido"),
                                        QStringLiteral("'%1' no es un valor numérico válido"),
                                        QStringLiteral("'%1' is not a valid floating point value")};
    static const Translations notAnInteger{QStringLiteral("'%1' não é um número inteiro válido"),
                                           QStringLiteral("'%1' no es un número entero válido"),
                                           QStringLiteral("'%1' is not a valid integer value")};
    static const Translations notADateTime{QStringLiteral("'%1' não é uma data e hora válida"),
                                           QStringLiteral("'%1' no es una fecha y hora válida"),
                                           QStringLiteral("'%1' is not a valid date and time")};
    static const Translations rowsChanged{
        QStringLiteral("O registro não foi gravado: a instrução alterou %1 registros em vez de um. "
                       "Ele pode ter sido alterado ou excluído por outro usuário."),
        QStringLiteral("El registro no fue grabado: la instrucción modificó %1 registros en lugar de uno. "
                       "Puede haber sido modificado o eliminado por otro usuario."),
        QStringLiteral("The record was not saved: the statement changed %1 rows instead of one. "
                       "Another user may have changed or deleted it.")};
    return {notAFloat.in(language), notAnInteger.in(language), notADateTime.in(language), rowsChanged.in(language)};
}

QString QtTranslations::fileName(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QStringLiteral("qtbase_es");
    case Language::English:
        return {};
    case Language::Portuguese:
        break;
    }
    return QStringLiteral("qtbase_pt_BR");
}

QtTranslations::QtTranslations(LanguageDispatcher& dispatcher)
    : previousDefault_(QLocale())
{
    connect(&dispatcher, &LanguageDispatcher::activeLanguageChanged, this, &QtTranslations::apply);
    apply(dispatcher.activeLanguage());
}

QtTranslations::~QtTranslations()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    QLocale::setDefault(previousDefault_);
    db::setDataTexts(dataTextsFor(Language::Portuguese));
}

void QtTranslations::apply(Language language)
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    QLocale::setDefault(languageLocale(language));
    db::setDataTexts(dataTextsFor(language));
    const QString file = fileName(language);
    if (file.isEmpty())
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator_.load(file, folder)) {
        qWarning("Qt's translation %s is not in %s: Qt's own texts stay in English", qPrintable(file),
                 qPrintable(folder));
        return;
    }
    installed_ = QCoreApplication::installTranslator(&translator_);
}

} // namespace platform::ui
