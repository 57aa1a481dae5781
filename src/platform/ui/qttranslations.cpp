#include "platform/ui/qttranslations.h"

#include "platform/ui/languagedispatcher.h"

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
}

void QtTranslations::apply(Language language)
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    QLocale::setDefault(languageLocale(language));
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
