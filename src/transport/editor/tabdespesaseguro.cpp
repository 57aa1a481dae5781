#include "transport/editor/tabdespesaseguro.h"

namespace transport {

AbaDespesaSeguro::AbaDespesaSeguro(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabDespesaSeguro", "Despesa Seguro (Fatura)")
{
}

}  // namespace transport
