#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "Viagem CTe Frota": the CT-e category of own-fleet orders per other company.
class AbaViagemCTeFrota : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaViagemCTeFrota(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
