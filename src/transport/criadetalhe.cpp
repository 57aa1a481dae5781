#include "transport/criadetalhe.h"

#include "transport/editor/parametrotransportadoradetalhe.h"

namespace transport {

std::unique_ptr<framework::TF_DetailGrid5> CriaDetalheParametrosTransportadora(TF_ParametrosTransportadora& lista)
{
    return std::make_unique<TF_ParametroTransportadoraDetalhe>(lista);
}

}  // namespace transport
