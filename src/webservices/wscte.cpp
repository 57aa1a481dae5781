#include "webservices/platformservices.h"

namespace webservices {

namespace {

// The transport platform's CT-e service, operations in registration order.
constexpr const char* kOperations[] = {
    "BuscarAverbacaoCTes",
    "BuscarCTes",
    "BuscarCTesTk",
    "BuscarCTesPorCarga",
    "BuscarCTesPorOcorrencia",
    "BuscarCTesPorBoleto",
    "BuscarCTesPorPeriodo",
    "BuscarCTesPorPeriodoTk",
    "BuscarCTesComplementaresAguardandoIntegracao",
    "ConfirmarIntegracaoCTeComplementar",
    "GerarCCe",
    "EnviarCCe",
    "ConfirmarRecebimentoCancelamentoCTeComplementar",
    "BuscarCTePorProtocolo",
    "InformarPrevisaoPagamentoCTe",
    "ConfirmarPagamentoCTe",
    "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
    "BuscarTitulosPorPeriodo",
    "BuscarCTeCanceladoPorProtocolo",
    "ConfirmarConsultaCTeCancelado",
    "BuscarOutrosDocsPorPeriodo",
    "BuscarFaturaCTes",
    "QuitarTituloCTe",
    "BuscarFaturasCTePorProtocolo",
    "BuscarNotaFiscal",
    "BuscarCTesFaturadosPendenteDeIntegracao",
    "ConfirmarIntegracaoCTeFaturado",
    "VerificarSituacaoCTe",
    "EnviarArquivoXMLCTe",
    "AnularCTe",
    "IntegrarDadosCTesAnteriores",
    "IntegrarCTesAnteriores",
    "ReemitirCTesRejeitados",
    "RetornarIntegracaoPagamento",
    "BuscarCTePorChave",
    "EnviarCTeAnterior",
    "EnviarDadosAverbacao",
    "BuscarDadosAverbacao",
    "SalvarDadosDoMercante",
    "IntegrarDadosCTeAnteriores",
    "RealizarAnulacaoGerencial",
    "EnviarCTe",
};

}  // namespace

platform::soap::InterfaceInfo interfaceICTe()
{
    return platformInterface(QStringLiteral("ICTe"), kOperations);
}

}  // namespace webservices
