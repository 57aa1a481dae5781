#pragma once

#include "platform/ui/translationtable.h"

namespace gauging {

// The texts of the gauging list and of its detail form in Portuguese,
// Spanish and English: captions by component name, and the IDS_n strings
// the code shows (radio items, messages).
platform::ui::TranslationTable listaTranslations();
platform::ui::TranslationTable detalheTranslations();

} // namespace gauging
