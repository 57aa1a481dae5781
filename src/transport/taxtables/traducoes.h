#pragma once

#include "platform/ui/translationtable.h"

namespace transport {

// The captions of the tax-table list and of its detail form in Portuguese,
// Spanish and English, by component name; the base forms' own texts (tool
// bars, questions) come with their tables.
platform::ui::TranslationTable tabelaImpostosTraducoes();
platform::ui::TranslationTable tabelaImpostosDetalheTraducoes();

} // namespace transport
