#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "Pedido": automatic closing of orders and the order and trip options.
class AbaPedido : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaPedido(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
