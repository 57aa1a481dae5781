#include "webservices/platformservices.h"

namespace webservices {

namespace {

// The transport platform's invoice (NF-e) service, operations in registration order.
constexpr const char* kOperations[] = {
    "BuscarNotasFiscaisVinculadas",
    "EnviarStreamImagemCanhoto",
    "EnviarImagemCanhotoLeituraOCR",
    "EnviarImagemCanhoto",
    "BuscarCargasAguardandoNotasFiscais",
    "ConfirmarRecebimentoCargaAguardandoNotasFiscais",
    "EnviarArquivoXMLNFe",
    "IntegrarNotasFiscais",
    "IntegrarNotasFiscaisComAverbacaoeValePedagio",
    "IntegrarNotaFiscal",
    "InformarCancelamentoNotaFiscal",
    "IntegrarNotaFiscalPorPedido",
    "SolicitarNotasFiscais",
    "BuscarCanhotosAvulsos",
    "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
    "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
    "ExcluirNotaFiscalPorChave",
    "ExcluirNotaFiscal",
    "RemoverNotaFiscal",
    "InformarNotasFiscaisPorNumeroControle",
    "InformarDadosContabeisNotaFiscal",
    "IntegrarDadosNotasFiscais",
    "EnviarStreamImagemOcorrencia",
    "EnviarDigitalizacaoCanhoto",
    "EnviarImagemOcorrencia",
    "BuscarCanhotosNotasFiscaisDigitalizados",
    "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
    "BuscarCanhoto",
    "BuscarCanhotoPorChaveNFe",
    "SolicitarCancelamentoDoPedido",
    "EnvioNFeColeta",
    "BuscarNotasPorNumeroCarga",
    "EnviarXMLNotaFiscal",
    "VincularNotaFiscal",
};

}  // namespace

platform::soap::InterfaceInfo interfaceINFe()
{
    return platformInterface(QStringLiteral("INFe"), kOperations);
}

}  // namespace webservices
