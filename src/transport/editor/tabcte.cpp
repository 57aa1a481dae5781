#include "transport/editor/tabcte.h"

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
{
}

}  // namespace transport
