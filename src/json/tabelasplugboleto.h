#pragma once

#include "json/listadedadosparajson.h"

namespace json {

// The five mapping tables of the payment-slip (boleto) service, in the order
// they are built.
enum class TabelaPlugBoleto {
    Titulo,         // the title's own fields, keyed by data-set column
    TipoImpressao,  // the print type, keyed by data-set column
    Cedente,        // issuer fields, keyed by JSON field name
    Conta,          // bank account fields, keyed by JSON field name
    Convenio,       // agreement fields, keyed by JSON field name
};
inline constexpr int kTabelasPlugBoleto = 5;

// Builds the five tables; a second call while they exist does nothing.
void buildTables();
// Frees every table, entries first; nothing happens when none is built.
void releaseTables() noexcept;
bool tablesBuilt() noexcept;

// One table; throws std::logic_error while the tables are not built.
const ListaDeDadosParaJSON& tabela(TabelaPlugBoleto qual);

}  // namespace json
