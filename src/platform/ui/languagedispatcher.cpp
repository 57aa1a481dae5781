#include "platform/ui/languagedispatcher.h"

namespace platform::ui {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent)
{
}

void LanguageDispatcher::setActiveLanguage(Language language)
{
    if (language == active_)
        return;
    active_ = language;
    emit activeLanguageChanged(language);
}

void LanguageDispatcher::setActiveLanguage(int number)
{
    switch (number) {
    case 2:
        setActiveLanguage(Language::Spanish);
        break;
    case 3:
        setActiveLanguage(Language::English);
        break;
    default:
        setActiveLanguage(Language::Portuguese);
        break;
    }
}

QString LanguageDispatcher::languageName(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QStringLiteral("Spanish");
    case Language::English:
        return QStringLiteral("English");
    case Language::Portuguese:
        break;
    }
    return QStringLiteral("Portuguese");
}

} // namespace platform::ui
