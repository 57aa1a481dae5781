#include "webservices/platformservices.h"

namespace webservices {

namespace {

// The transport platform's MDF-e service, operations in registration order.
constexpr const char* kOperations[] = {
    "BuscarMDFes",
    "BuscarMDFesPorCarga",
    "BuscarMDFesPorPeriodo",
    "BuscarMDFePorProtocolo",
    "SolicitarEncerramentoMDFePorChaveCTe",
    "EnviarArquivoXMLMDFe",
    "ConsultaStatusMDFePorChaveCTe",
    "SolicitarEmissaoMDFe",
    "BuscarMDFesPorMDFeManual",
    "EnviarMDFeAquaviario",
    "AtualizarSituacaoMDFeAquaviario",
};

}  // namespace

platform::soap::InterfaceInfo interfaceIMDFe()
{
    return platformInterface(QStringLiteral("IMDFe"), kOperations);
}

}  // namespace webservices
