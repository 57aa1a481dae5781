#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "Documentos": the document group, its contract and stay models, and the declaration model per
// client.
class AbaDocumentos : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaDocumentos(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
