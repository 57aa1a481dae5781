#pragma once

#include "platform/ui/translationtable.h"

#include <functional>

class QObject;

namespace gauging {

// The texts of the gauging list and of its detail form in Portuguese,
// Spanish and English: captions by component name, and the IDS_n strings
// the code shows (radio items, messages).
platform::ui::TranslationTable listaTranslations();
platform::ui::TranslationTable detalheTranslations();

// Runs `retranslate` now and whenever the library's language changes, for
// the texts a translation table cannot reach (radio items, hints of
// controls made by code); the connection ends with `receiver`.
void followLanguage(QObject* receiver, std::function<void()> retranslate);

} // namespace gauging
