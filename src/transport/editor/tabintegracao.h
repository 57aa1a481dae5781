#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "Integração": the integration partner's FTP connection.
class AbaIntegracao : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaIntegracao(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
