#pragma once

#include "transport/editor/abaparametros.h"

class QTabWidget;

namespace transport {

// "Impostos": the taxes withheld from hired carriers and the company's own taxes on freight
// letters.
class AbaImpostos : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaImpostos(TF_ParametroTransportadoraDetalhe& editor);

    QTabWidget* pgImpostos;
    QWidget* tbTerceiros;
    QWidget* tbEmpresa;
};

}  // namespace transport
