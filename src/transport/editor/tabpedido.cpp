#include "transport/editor/tabpedido.h"

namespace transport {

AbaPedido::AbaPedido(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabPedido", "Pedido")
{
}

}  // namespace transport
