#pragma once

#include "transport/editor/abaparametros.h"

namespace transport {

// "CCE": the conditions of use of the CT-e correction letter.
class AbaCCe : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaCCe(TF_ParametroTransportadoraDetalhe& editor);
};

}  // namespace transport
