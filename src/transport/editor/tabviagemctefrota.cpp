#include "transport/editor/tabviagemctefrota.h"

namespace transport {

AbaViagemCTeFrota::AbaViagemCTeFrota(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabParametrosPedidoFrota", "Viagem CTe Frota")
{
}

}  // namespace transport
