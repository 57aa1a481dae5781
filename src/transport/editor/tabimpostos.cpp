#include "transport/editor/tabimpostos.h"

#include <QTabWidget>

namespace transport {

AbaImpostos::AbaImpostos(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tbsImpostos", "Impostos")
    , pgImpostos(paginas("pgImpostos"))
    , tbTerceiros(pagina(pgImpostos, "tbTerceiros", "Terceiros"))
    , tbEmpresa(pagina(pgImpostos, "tbEmpresa", "Empresa"))
{
}

}  // namespace transport
