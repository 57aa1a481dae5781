#include "transport/criadetalhe.h"

#include "transport/parametrostransportadora.h"

#include "framework/detailgrid5.h"

namespace transport {

std::unique_ptr<framework::TF_DetailGrid5> CriaDetalheParametrosTransportadora(TF_ParametrosTransportadora& lista)
{
    // The base detail form over the record: new, save and exit act on the
    // list's row; the editor's header and tabs are not part of this build.
    auto detalhe = std::make_unique<framework::TF_DetailGrid5>(&lista);
    detalhe->setObjectName(QStringLiteral("F_ParametroTransportadoraDetalhe"));
    detalhe->setWindowTitle(QStringLiteral("Detalhes de Transportes"));
    return detalhe;
}

}  // namespace transport
