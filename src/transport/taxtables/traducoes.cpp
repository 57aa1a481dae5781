/*
 * Holds the texts of the list and of its detail form in three languages, given in the order
 * Portuguese, Spanish, English. Captions are keyed by object name and messages by the ids of the
 * header. Texts that both forms show are constants, so the two tables cannot drift apart. The
 * detail's table also names the values by column for use inside messages; their Portuguese names
 * come from valoresImposto(), and only the Spanish and English ones are written here.
 */
#include "transport/taxtables/traducoes.h"

#include "transport/taxtables/valoresimposto.h"

namespace transport {

using platform::ui::TranslationTable;

namespace {

const platform::ui::Translations kCompetencia{"Competência", "Competencia", "Period"};
const platform::ui::Translations kTipoImposto{"Tipo Imposto", "Tipo Impuesto", "Tax Type"};
const platform::ui::Translations kAliquota{"Alíquota", "Alícuota", "Rate"};
const platform::ui::Translations kParcelaDeduzir{"Parcela Deduzir", "Parcela a Deducir", "Deduction"};
const platform::ui::Translations kTeto{"Teto", "Tope", "Ceiling"};
// "%1" takes the form's own short complaint and "%2" the text as typed. The detail passes its
// kCompetenciaInvalida text for the first, so an entry of 13/2024 reads in English: Invalid
// period: "13/2024", followed by the hint.
const platform::ui::Translations kMesAnoInvalido{
    "%1: \"%2\".\nInforme o mês (01 a 12) e o ano com quatro dígitos, de 1900 em diante: MM/AAAA.",
    "%1: \"%2\".\nInforme el mes (01 a 12) y el año con cuatro dígitos, de 1900 en adelante: MM/AAAA.",
    "%1: \"%2\".\nEnter the month (01 to 12) and the year with four digits, from 1900 on: MM/YYYY."};

} // namespace

// Each form looks its messages up in its own table, which is why kMesAnoInvalido is entered here
// and again in the detail's table.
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
        .caption({"DBGrid1Teto"}, kTeto)
        .string(ids::kTodos, {"<Todos>", "<Todos>", "<All>"})
        .string(ids::kPeriodoInvalido, {"Período inválido", "Período inválido", "Invalid period"})
        .string(ids::kMesAnoInvalido, kMesAnoInvalido);
    return table;
}

// The keys must match the object names given in the detail's constructor, where the label of a
// value is called "lbl" plus the name of its box: DBEdit1 gives lblDBEdit1, and edtBaseCalculo
// gives lbledtBaseCalculo. Renaming a box in valoresImposto() without changing the key here leaves
// its label untranslated.
TranslationTable tabelaImpostosDetalheTraducoes()
{
    TranslationTable table;
    // The placeholders must be the same in all three languages, since the callers fill them by
    // number. With TETO and 10.125, kCasasDecimais reads in English: The value of "Ceiling" takes
    // at most 2 decimals!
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
        .caption({"lbledtValorMinimo"}, {"Valor Mínimo", "Valor Mínimo", "Minimum Amount"})
        .string(ids::kMesAnoInvalido, kMesAnoInvalido)
        .string(ids::kSemCompetencia,
                {"É necessário informar a Competência! !", "¡Es necesario informar la Competencia!", "The period is required!"})
        .string(ids::kCompetenciaInvalida, {"Competência inválida", "Competencia inválida", "Invalid period"})
        .string(ids::kSemTipo, {"É necessário informar o Tipo de Imposto!", "¡Es necesario informar el Tipo de Impuesto!",
                                "The tax type is required!"})
        .string(ids::kTipoInvalido, {"Tipo de Imposto Inválido !", "¡Tipo de Impuesto inválido!", "Invalid tax type!"})
        .string(ids::kNaoNumero, {"O valor de \"%1\" não é um número: \"%2\"!", "¡El valor de \"%1\" no es un número: \"%2\"!",
                                  "The value of \"%1\" is not a number: \"%2\"!"})
        .string(ids::kNegativo, {"O valor de \"%1\" não pode ser negativo!", "¡El valor de \"%1\" no puede ser negativo!",
                                 "The value of \"%1\" cannot be negative!"})
        .string(ids::kCasasDecimais, {"O valor de \"%1\" aceita no máximo %2 casas decimais!",
                                      "¡El valor de \"%1\" acepta como máximo %2 decimales!",
                                      "The value of \"%1\" takes at most %2 decimals!"})
        .string(ids::kDigitosInteiros, {"O valor de \"%1\" aceita no máximo %2 dígitos antes da vírgula!",
                                        "¡El valor de \"%1\" acepta como máximo %2 dígitos antes de la coma!",
                                        "The value of \"%1\" takes at most %2 digits before the decimal separator!"})
        .string(QStringLiteral("CODIGO_TIPO_IMPOSTO"), kTipoImposto);
    // The values by their columns, as the messages call them.
    const struct {
        // Must equal a column of valoresImposto() exactly, case included. The names are fuller
        // than the captions: a label "To" is clear beside its box, but a message has to say whose
        // upper limit it means.
        const char* coluna;
        const char* espanhol;
        const char* ingles;
    } valores[] = {
        {"ALIQUOTA", "Alícuota", "Rate"},
        {"PERCENTUAL_BASE", "% Base de Cálculo", "% Tax Base"},
        {"BASE_PJ_DE", "Base Persona Jurídica: Desde", "Company Base: From"},
        {"BASE_PJ_ATE", "Base Persona Jurídica: Hasta", "Company Base: To"},
        {"BASE_PF_DE", "Base Persona Física: Desde", "Individual Base: From"},
        {"BASE_PF_ATE", "Base Persona Física: Hasta", "Individual Base: To"},
        {"PARCELA_DEDUZIR", "Parcela a Deducir", "Deduction"},
        {"TETO", "Tope", "Ceiling"},
        {"VALOR_MINIMO", "Valor Mínimo", "Minimum Amount"},
    };
    // Pairs the two lists by column name and not by position, so their order may differ. A value
    // missing from either list gets no text here, and messages about it would lack its name; a new
    // value therefore needs a line in both.
    for (const auto& v : valores)
        for (const ValorImposto& valor : valoresImposto())
            if (qstrcmp(valor.coluna, v.coluna) == 0)
                table.string(QString::fromLatin1(v.coluna), {QString::fromUtf8(valor.rotulo),
                                                             QString::fromUtf8(v.espanhol), QString::fromUtf8(v.ingles)});
    return table;
}

} // namespace transport
