#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Query;
}

namespace platform::ui {
class Translator;
}

namespace transport {

// The rate, limits and amounts of a tax-table row, as data: the detail form
// makes one edit of each, the new row sets each to 0, the list formats them
// and a save checks each against what its column keeps.
struct ValorImposto {
    const char* coluna;
    const char* rotulo;    // what messages call it
    const char* legenda;   // the caption before its edit on the detail form
    bool aoLado;           // the edit follows the previous one on its line
    const char* controle;  // the component name of that edit
    int casas;             // decimals the column keeps
    int inteiros;          // digits it keeps before the decimal separator
    bool formatoLista;     // shown as ",0.00" by the list
};

// In the detail form's tab order.
const std::vector<ValorImposto>& valoresImposto();

// A value of the current record that its column cannot keep as typed.
struct RecusaValor {
    const ValorImposto* valor;
    QString mensagem;
};

// The first value of the query's current record (in tab order) that is
// negative, has more decimals than its column keeps (the database would
// round it without a word) or more digits before the separator; nothing
// when every value fits. Nulls pass.
// The message comes from the detail form's texts (`textos`), in its language.
std::optional<RecusaValor> confereValores(const platform::db::Query& query, const platform::ui::Translator& textos);

// Decimals of a number as written with the 15 significant digits a double
// holds: 1.25 has 2, 1e-05 has 5, 1500 has 0.
int casasDecimais(double valor);

} // namespace transport
