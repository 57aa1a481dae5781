#pragma once

#include "platform/ui/translationtable.h"

namespace transport {

// The captions of the tax-table list and of its detail form in Portuguese,
// Spanish and English, by component name, and the IDS_n texts of their
// messages; the base forms' own texts (tool bars, questions) come with their
// tables. The detail's table also names each value by its column, as its
// messages call it.
platform::ui::TranslationTable tabelaImpostosTraducoes();
platform::ui::TranslationTable tabelaImpostosDetalheTraducoes();

// The IDS_n texts of both forms.
namespace ids {
inline const QString kTodos = QStringLiteral("IDS_0");             // list: "<Todos>"
inline const QString kPeriodoInvalido = QStringLiteral("IDS_1");   // list
inline const QString kMesAnoInvalido = QStringLiteral("IDS_2");    // both: "%1: "%2". ..."
inline const QString kSemCompetencia = QStringLiteral("IDS_3");    // detail, from here on
inline const QString kCompetenciaInvalida = QStringLiteral("IDS_4");
inline const QString kSemTipo = QStringLiteral("IDS_5");
inline const QString kTipoInvalido = QStringLiteral("IDS_6");
inline const QString kNaoNumero = QStringLiteral("IDS_7");         // "%1" the value, "%2" the text
inline const QString kNegativo = QStringLiteral("IDS_8");
inline const QString kCasasDecimais = QStringLiteral("IDS_9");     // "%2" the decimals
inline const QString kDigitosInteiros = QStringLiteral("IDS_10");  // "%2" the digits
} // namespace ids

} // namespace transport
