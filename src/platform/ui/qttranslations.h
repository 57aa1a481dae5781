#pragma once

#include "platform/ui/language.h"

#include "platform/db/valueconversion.h"

#include <QLocale>
#include <QObject>
#include <QTranslator>

namespace platform::ui {

class LanguageDispatcher;

// The locale of each language, for the names of months and days in dates
// and calendars. Numbers keep the application's format settings, which do
// not follow the language.
QLocale languageLocale(Language language);

// The dataset layer's conversion messages (a text typed into a numeric or
// date field that is none) in the language.
db::DataTexts dataTextsFor(Language language);

// Qt's own texts (the edit boxes' context menus, the standard dialogs'
// buttons), the default locale and the dataset layer's conversion messages
// follow the dispatcher. The translations
// are the distribution's (English is Qt's own language and needs none);
// without them Qt's texts stay in English. The locale in force before is
// restored on destruction.
class QtTranslations : public QObject {
    Q_OBJECT

public:
    explicit QtTranslations(LanguageDispatcher& dispatcher);
    ~QtTranslations() override;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // The name of Qt's translation file for the language, empty for English.
    static QString fileName(Language language);
    // True while a translation of Qt's texts is installed.
    bool installed() const { return installed_; }

private:
    void apply(Language language);

    QTranslator translator_;
    bool installed_ = false;
    QLocale previousDefault_;
};

} // namespace platform::ui
