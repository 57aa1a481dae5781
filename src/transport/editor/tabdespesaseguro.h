#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "Despesa Seguro (Fatura)": how the insurance expense of the freight is entered as an incoming
// invoice.
class AbaDespesaSeguro : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaDespesaSeguro(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
