#include "transport/editor/tabcte.h"

#include "transport/editor/tabcte_tarifas.h"

#include <QTabWidget>

namespace transport {

AbaCTe::AbaCTe(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabCTe", "CTe")
    , pgcCTe(paginas("pgcCTe"))
    , tabGeralCTe(pagina(pgcCTe, "tabGeralCTe", "Geral"))
    , tabFinanceiroCTe(pagina(pgcCTe, "tabFinanceiroCTe", "Financeiro"))
    , TabSheet4(pagina(pgcCTe, "TabSheet4", "Observações Gerais"))
    , tabFaturamento(pagina(pgcCTe, "tabFaturamento", "Faturamento"))
    , tbControleFrio(pagina(pgcCTe, "tbControleFrio", "Controle de Frio"))
    , Tarifas(new QuadroTarifasSaque(editor, tabFinanceiroCTe))
{
    // Its list is read at every showing; it is placed with the page's controls.
    Tarifas->hide();
}

void AbaCTe::constroiConteudo()
{
    colocaNoFim(tabFinanceiroCTe, Tarifas);
}

void AbaCTe::reabreListas()
{
    Tarifas->reabre();
}

}  // namespace transport
