#include "transport/taxtables/traducoes.h"

namespace transport {

using platform::ui::TranslationTable;

namespace {

const platform::ui::Translations kCompetencia{"Competência", "Competencia", "Period"};
const platform::ui::Translations kTipoImposto{"Tipo Imposto", "Tipo Impuesto", "Tax Type"};
const platform::ui::Translations kAliquota{"Alíquota", "Alícuota", "Rate"};
const platform::ui::Translations kParcelaDeduzir{"Parcela Deduzir", "Parcela a Deducir", "Deduction"};
const platform::ui::Translations kTeto{"Teto", "Tope", "Ceiling"};

} // namespace

TranslationTable tabelaImpostosTraducoes()
{
    TranslationTable table;
    table.caption({"F_TabelaImpostos"}, {"Tabela de Impostos", "Tabla de Impuestos", "Tax Tables"})
        .caption({"lblPeriodo"}, {"Período", "Período", "Period"})
        .caption({"lblImposto"}, {"Imposto", "Impuesto", "Tax"})
        .caption({"DBGrid1Competencia"}, kCompetencia)
        .caption({"DBGrid1Tabela"}, {"Tabela", "Tabla", "Table"})
        .caption({"DBGrid1TipoImposto"}, kTipoImposto)
        .caption({"DBGrid1Aliquota"}, kAliquota)
        .caption({"DBGrid1ParcelaDeduzir"}, kParcelaDeduzir)
        .caption({"DBGrid1Teto"}, kTeto);
    return table;
}

TranslationTable tabelaImpostosDetalheTraducoes()
{
    TranslationTable table;
    table
        .caption({"F_TabelaImpostosDetalhe"},
                 {"Tabela de Impostos Detalhe", "Tabla de Impuestos Detalle", "Tax Table Detail"})
        .caption({"lblCompetencia"}, kCompetencia)
        .caption({"lblTipoImposto"}, kTipoImposto)
        .caption({"lblDBEdit1"}, kAliquota)
        .caption({"lbledtBaseCalculo"}, {"% Base Cálculo", "% Base de Cálculo", "% Tax Base"})
        .caption({"lblDBEdit3"}, {"Base Pessoa Jurídica: De", "Base Persona Jurídica: Desde", "Company Base: From"})
        .caption({"lblDBEdit5"}, {"Base Pessoa Física: De", "Base Persona Física: Desde", "Individual Base: From"})
        .caption({"lblDBEdit4", "lblDBEdit6"}, {"Até", "Hasta", "To"})
        .caption({"lblDBEdit7"}, kParcelaDeduzir)
        .caption({"lblDBEdit8"}, kTeto)
        .caption({"lbledtValorMinimo"}, {"Valor Mínimo", "Valor Mínimo", "Minimum Amount"});
    return table;
}

} // namespace transport
