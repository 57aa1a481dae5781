/*
 * Tests that registering the web services fills the SOAP interface and type registries with the
 * expected names, operations, actions and records, and that unregistering takes them out again.
 * Four platform services are compared with the tables below; the fifth, WSTransacional, follows
 * other rules and has its own test. The tests share the registries behind interfaceRegistry() and
 * typeRegistry(), so what one test leaves there is seen by the next. The Registrations fixture
 * registers and unregisters around its tests, while the lifecycle tests make those calls
 * themselves to check repeats, a failure and a retry.
 */
#include "platform/soap/registry.h"
#include "qtprinters.h"
#include "webservices/registration.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>

namespace {

using namespace platform::soap;

// The platform services with their operations as published, in order.
struct PlatformService {
    const char* name;
    // Kept apart from the list, so that a name lost from or added to the text fails the test
    // instead of quietly changing what is expected.
    int count;
    // Names separated by whitespace. Line breaks are only layout, but the order matters because
    // the test compares by position.
    const char* operations;
};
// WSTransacional is absent because its namespace and its missing action do not fit the checks made
// on these entries.
const PlatformService kPlatformServices[] = {
    {"ICargas", 101, R"(
GerarEncaixeRetira AtualizarPLPeObejtoPostalCorreios RecebimentoBooking SolicitarPreCalculoCarga
InformarRotaCarga IntegrarValePedagioCarga InformarDadosTransporteCarga InformarEmbarqueContainer
GerarCarregamento AjustarDatasPedido CallbackIntegracaoBooking SalvarDocumentoTransporte
AdicionarCargaCompleta EnviarCancelamentoCarga EnviarCargaDocumentos ConfirmarFrete
InformarSeparacaoMercadoria SalvarNavioViagemDirecao AlterarQuantidadeContainerBooking
BuscarCargasPorTransportador BuscarCargasPorTransportadorV2 ConfirmarIntegracaoCargaTransportador
EncerrarCarga BuscaTiposDeOperacao BuscarModelosVeiculares BuscarTiposDeCargaEmbarcador
ConsultarCargaAtivaPorNumero AtualizarPedido AdicionarCarga AdicionarAgrupamentoDeCargas
AgruparCargas AtualizarCarga AtualizarValorFrete AtualizarStatusPreCarga AtualizarRolagemCarga
BuscarCarga BuscarCargasAgrupadasAguardandoIntegracao ConfirmarIntegracaoCargasAgrupadas
BuscarSituacaoCarga BuscarDocumentacao BuscarDocumentacoesPendentesIntegracao
BuscarCargasPendentesIntegracao BuscarCargasRedespachoPendenteIntegracao AdicionarPedido
TransferirPedidoEntreCargas RemoverPedido ConfirmarIntegracaoCarga FecharCarga AverbarCarga
BloquearCancelamentoCarga InformarSinitroAvariaCarga BuscarCargasAguardandoConfirmacaoCancelamento
ConfirmarRecebimentoCancelamentoCarga SolicitarCancelamentoDaCarga
SolicitarCancelamentoDosDocumentosDaCarga SolicitarCancelamentoDoPedido
ConsultarDetalhesCancelamentoDaCarga ConsultarDetalhesCancelamentoDocumentosDaCarga
ConsultarRateioFreteProdutos BuscarCargaPorCodigosIntegracao BuscarResumoCargaPorCodigosIntegracao
BuscarCarregamentoEmMontagemPendenteIntegracao BuscarCarregamentosPendentesIntegracao BuscarPreCarga
ConfirmarIntegracaoCarregamento ConfirmarIntegracaoCarregamentoEmMontagem VincularCargas
BloquearCargaFilaCarregamento LiberarCargaFilaCarregamento LiberarEmissaoSemNFe
SolicitarEnvioEmailDocumentosDaCarga ConfirmarImpressaoCarga
ConfirmarIntegracaoCargaComCanhotosDigitalizados AlterarNumeroCarga RemoverOutrosNumerosCarga
ConsultarCargaPedido InformarInicioViagemCarga BuscarCargasCanceladasPorTransportador
ConfirmarIntegracaoCancelamentoTransportador BuscarDiarioBordo AlterarPedido
AtualizarModeloVeicularCarga BuscarReciboValePedagio BuscarListaReciboValePedagio
BuscarDocumentoCIOT ConsultarAlteracoesPedidosFinalizadas BuscarCargasComCanhotosDigitalizados
CriarFaixaTemperatura AtualizarFaixaTemperatura BuscarEDINotfisCargas BuscarAgrupamentoCarga
ConfirmarConsultaAlteracoesPedidosFinalizadas BuscarCargaPedidoDestinado BuscarDetalhesValePedagio
ConfirmarIntegracaoCargaPedidoDestinado DisponibilizarCargaPedidosDestinadoParaSeparacao
BuscarCargaPorTransportador SalvarProduto IniciarViagem FinalizarViagem AtualizarPrevisaoEntrega
)"},
    {"INFe", 34, R"(
BuscarNotasFiscaisVinculadas EnviarStreamImagemCanhoto EnviarImagemCanhotoLeituraOCR
EnviarImagemCanhoto BuscarCargasAguardandoNotasFiscais
ConfirmarRecebimentoCargaAguardandoNotasFiscais EnviarArquivoXMLNFe IntegrarNotasFiscais
IntegrarNotasFiscaisComAverbacaoeValePedagio IntegrarNotaFiscal InformarCancelamentoNotaFiscal
IntegrarNotaFiscalPorPedido SolicitarNotasFiscais BuscarCanhotosAvulsos
BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario
ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario ExcluirNotaFiscalPorChave
ExcluirNotaFiscal RemoverNotaFiscal InformarNotasFiscaisPorNumeroControle
InformarDadosContabeisNotaFiscal IntegrarDadosNotasFiscais EnviarStreamImagemOcorrencia
EnviarDigitalizacaoCanhoto EnviarImagemOcorrencia BuscarCanhotosNotasFiscaisDigitalizados
ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais BuscarCanhoto BuscarCanhotoPorChaveNFe
SolicitarCancelamentoDoPedido EnvioNFeColeta BuscarNotasPorNumeroCarga EnviarXMLNotaFiscal
VincularNotaFiscal
)"},
    {"ICTe", 42, R"(
BuscarAverbacaoCTes BuscarCTes BuscarCTesTk BuscarCTesPorCarga BuscarCTesPorOcorrencia
BuscarCTesPorBoleto BuscarCTesPorPeriodo BuscarCTesPorPeriodoTk
BuscarCTesComplementaresAguardandoIntegracao ConfirmarIntegracaoCTeComplementar GerarCCe EnviarCCe
ConfirmarRecebimentoCancelamentoCTeComplementar BuscarCTePorProtocolo InformarPrevisaoPagamentoCTe
ConfirmarPagamentoCTe BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta
BuscarTitulosPorPeriodo BuscarCTeCanceladoPorProtocolo ConfirmarConsultaCTeCancelado
BuscarOutrosDocsPorPeriodo BuscarFaturaCTes QuitarTituloCTe BuscarFaturasCTePorProtocolo
BuscarNotaFiscal BuscarCTesFaturadosPendenteDeIntegracao ConfirmarIntegracaoCTeFaturado
VerificarSituacaoCTe EnviarArquivoXMLCTe AnularCTe IntegrarDadosCTesAnteriores
IntegrarCTesAnteriores ReemitirCTesRejeitados RetornarIntegracaoPagamento BuscarCTePorChave
EnviarCTeAnterior EnviarDadosAverbacao BuscarDadosAverbacao SalvarDadosDoMercante
IntegrarDadosCTeAnteriores RealizarAnulacaoGerencial EnviarCTe
)"},
    {"IMDFe", 11, R"(
BuscarMDFes BuscarMDFesPorCarga BuscarMDFesPorPeriodo BuscarMDFePorProtocolo
SolicitarEncerramentoMDFePorChaveCTe EnviarArquivoXMLMDFe ConsultaStatusMDFePorChaveCTe
SolicitarEmissaoMDFe BuscarMDFesPorMDFeManual EnviarMDFeAquaviario AtualizarSituacaoMDFeAquaviario
)"}
};

// Splits on runs of whitespace. The raw strings begin and end with a newline, which would yield an
// empty first and last entry: without SkipEmptyParts the 11 names of IMDFe would come out as 13.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// TearDown runs even when an ASSERT ends a test early, so a failure here does not leave services
// registered for the lifecycle tests, which count what the registries hold.
class Registrations : public ::testing::Test {
protected:
    void SetUp() override { webservices::registerServices(); }
    void TearDown() override { webservices::unregisterServices(); }
};

TEST_F(Registrations, InterfacesInTheirOrder)
{
    // The expected order is not alphabetical, so a registry that sorted its names would fail here
    // as well.
    EXPECT_EQ(interfaceRegistry().names(), QStringList({QStringLiteral("ICargas"), QStringLiteral("INFe"),
                                                        QStringLiteral("ICTe"), QStringLiteral("IMDFe"),
                                                        QStringLiteral("WSTransacional")}));
}

TEST_F(Registrations, PlatformServicesHaveEveryOperationInOrderWithItsActionAndResult)
{
    for (const PlatformService& expected : kPlatformServices) {
        // Adds the service name to any failure in this pass; the operation index printed below
        // would not tell the services apart.
        SCOPED_TRACE(expected.name);
        const QString name = QString::fromLatin1(expected.name);
        const InterfaceInfo* info = interfaceRegistry().find(name);
        // Fatal because info is dereferenced next. It ends the whole test, so the services after
        // this one go unchecked.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->nameSpace, QStringLiteral("http://tempuri.org/"));
        EXPECT_EQ(info->encoding, QStringLiteral("UTF-8"));
        EXPECT_EQ(info->style, Style::Document);
        EXPECT_EQ(info->use, Use::Literal);

        const QStringList operations = words(expected.operations);
        // Checks the table against its own count first, so that a slip in the text is not blamed
        // on the registration. Both size checks are fatal because the loop indexes both lists up
        // to count.
        ASSERT_EQ(operations.size(), expected.count);
        ASSERT_EQ(static_cast<int>(info->operations.size()), expected.count);
        for (int i = 0; i < expected.count; ++i) {
            const OperationInfo& operation = info->operations[static_cast<std::size_t>(i)];
            const QString& op = operations[i];
            EXPECT_EQ(operation.name, op) << "operation " << i;
            // For FecharCarga of ICargas the action is the namespace followed by
            // ICargas/FecharCarga, and the result element is FecharCargaResult.
            EXPECT_EQ(info->soapAction(op), QStringLiteral("http://tempuri.org/") + name + QStringLiteral("/") + op);
            EXPECT_EQ(operation.returnElement, op + QStringLiteral("Result"));
            // The result has a namespace of its own, different from the interface's nameSpace
            // checked above.
            EXPECT_EQ(operation.returnNamespace,
                      QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService"));
        }
    }
}

TEST_F(Registrations, PaymentCardServiceHasOneOperationNoActionAndItsRecords)
{
    const InterfaceInfo* info = interfaceRegistry().find(QStringLiteral("WSTransacional"));
    ASSERT_NE(info, nullptr);
    const QString ns = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");
    EXPECT_EQ(info->nameSpace, ns);
    EXPECT_EQ(info->style, Style::Document);
    EXPECT_EQ(info->use, Use::Literal);
    EXPECT_EQ(info->encoding, QStringLiteral("UTF-8"));
    // Fatal because front() on an empty list is undefined.
    ASSERT_EQ(info->operations.size(), 1u);
    // QString equality does not tell null from empty, so either one passes as no action.
    EXPECT_EQ(info->soapAction(info->operations.front().name), QString());

    const XmlTypeInfo* request = typeRegistry().find(QStringLiteral("requestTO"));
    const XmlTypeInfo* field = typeRegistry().find(QStringLiteral("fieldTO"));
    const XmlTypeInfo* fields = typeRegistry().find(QStringLiteral("ArrayOffieldTO"));
    // One fatal check covers the three lookups, since all the pointers are dereferenced below.
    ASSERT_TRUE(request && field && fields);
    EXPECT_EQ(request->kind, XmlTypeInfo::Kind::Record);
    EXPECT_EQ(request->xmlName, QStringLiteral("requestTO"));
    EXPECT_EQ(request->nameSpace, ns);
    EXPECT_EQ(field->kind, XmlTypeInfo::Kind::Record);
    EXPECT_EQ(field->nameSpace, ns);
    EXPECT_EQ(fields->kind, XmlTypeInfo::Kind::Array);
    // The array refers to its element by name, with the same string that finds the field record
    // above. Renaming one entry without the other breaks the link.
    EXPECT_EQ(fields->elementType, QStringLiteral("fieldTO"));
}

// Uses no fixture, so that the test itself decides when registration starts and ends.
TEST(RegistrationLifecycle, RegisterIsIdempotentAndUnregisterLeavesNothing)
{
    // Snapshots let the test hold whatever the registries contain beforehand; only the difference
    // is checked.
    const QStringList interfacesBefore = interfaceRegistry().names();
    const QStringList typesBefore = typeRegistry().names();

    webservices::registerServices();
    const InterfaceInfo* cargas = interfaceRegistry().find(QStringLiteral("ICargas"));
    webservices::registerServices();
    // Two calls must add five interfaces, not ten.
    EXPECT_EQ(interfaceRegistry().count(), interfacesBefore.size() + 5);
    // The same address as after the first call shows that the second call kept the entry rather
    // than replacing it, so pointers obtained earlier stay usable.
    EXPECT_EQ(interfaceRegistry().find(QStringLiteral("ICargas")), cargas);
    EXPECT_TRUE(webservices::servicesRegistered());

    webservices::unregisterServices();
    // The repeated call has nothing left to remove and must neither fail nor touch entries that
    // were there before.
    webservices::unregisterServices();
    EXPECT_FALSE(webservices::servicesRegistered());
    EXPECT_EQ(interfaceRegistry().names(), interfacesBefore);
    EXPECT_EQ(typeRegistry().names(), typesBefore);

    // And again after an unload.
    webservices::registerServices();
    // The 11 operations of IMDFe, the same number as in its table, show that the new registration
    // is complete and not just a set of names.
    EXPECT_EQ(interfaceRegistry().find(QStringLiteral("IMDFe"))->operations.size(), 11u);
    webservices::unregisterServices();
}

TEST(RegistrationLifecycle, AFailurePartWayRegistersNothing)
{
    // Someone else holds a name the services need.
    InterfaceInfo squatter;
    // ICTe stands third in the expected order, so when registration follows that order, ICargas
    // and INFe are already in when the name collides and have to be taken out again.
    squatter.name = QStringLiteral("ICTe");
    interfaceRegistry().add(squatter);

    EXPECT_THROW(webservices::registerServices(), std::logic_error);
    EXPECT_FALSE(webservices::servicesRegistered());
    // Compares with an exact list and not a snapshot, so this test needs the registries to be
    // empty when it starts. The entry added by the test must survive the rollback.
    EXPECT_EQ(interfaceRegistry().names(), QStringList({QStringLiteral("ICTe")}));
    // The types must be rolled back along with the interfaces.
    EXPECT_EQ(typeRegistry().count(), 0);

    // With the obstacle gone the same call must succeed, which shows that the failed attempt left
    // nothing behind to block a retry.
    interfaceRegistry().remove(QStringLiteral("ICTe"));
    webservices::registerServices();
    EXPECT_EQ(interfaceRegistry().count(), 5);
    webservices::unregisterServices();
}

}  // namespace
