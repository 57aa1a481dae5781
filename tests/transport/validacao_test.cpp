// The checks before a save, as one table of cases: a company's record with
// some values changed, posted; the message it stops with (or none), the
// step, the control of the editor it names, and the values the checks
// write into the record.
#include "transportfixture.h"

#include "platform/ui/silentabort.h"

namespace transport_test {
namespace {

using transport::TF_ParametrosTransportadora;
namespace ui = platform::ui;

// Expected when the insurance and toll rebates share a code such as 7. Two zeros or two empty
// codes are accepted, as they stand for no code.
const QString kAbatimento = QStringLiteral("Existe instrução de abatimento com mesmo código.\nImforme códigos diferentes");
// One equal pair among the three taxes is enough: 5, 5, 0 and 5, 6, 6 are both refused. The focus
// goes to the IRRF editor even in the second case, where IRRF is not part of the pair.
const QString kRetencao = QStringLiteral("Existe retenção de imposto com mesmo código.\nImforme códigos diferentes");
// The texts are compared whole, so the space at the end counts.
const QString kTemperatura =
    QStringLiteral("Atenção! A temperatura resfriado não pode estar nas faixas do congelado. Por favor verifique na Aba "
                   "Controle Frio ");
// Expected both for type 4, which exists but is of another kind, and for type 99, which does not
// exist. An empty type is accepted.
const QString kTipoBaixa = QStringLiteral("Atenção! Tipo de Baixa não cadastrado. Por favor verifique.");
// Shared by issuer 1004, which is inactive, and 9999, which is no entity at all: the user gets the
// same text for both.
const QString kEmitente =
    QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

// Sets all six limits, so a case does not depend on the stored temperatures. The order is chilled,
// domestic frozen, export frozen, each with its start before its end. With (-15, 5, -18, -12, -25,
// -18) the chilled start -15 lies between -18 and -12 and is refused. With (0, 10, -18, -12, 2, 8)
// neither chilled limit lies in 2 to 8, yet the export range lies within the chilled one and is
// refused too. The two frozen ranges may touch, as they do at -18 in the accepted case.
Valores temperaturas(int resfIni, int resfFim, int miIni, int miFim, int meIni, int meFim)
{
    return {{QStringLiteral("TEMPERATURA_RESFRIADO_INI"), resfIni}, {QStringLiteral("TEMPERATURA_RESFRIADO_FIM"), resfFim},
            {QStringLiteral("TEMPERATURA_CONGELADO_MI_INI"), miIni}, {QStringLiteral("TEMPERATURA_CONGELADO_MI_FIM"), miFim},
            {QStringLiteral("TEMPERATURA_CONGELADO_ME_INI"), meIni}, {QStringLiteral("TEMPERATURA_CONGELADO_ME_FIM"), meFim}};
}

// Filled by position, and members left out take their defaults, so a description with an empty
// list of values already means "accepted, no message". An accepted case that checks values
// afterwards has to fill the places in between with {} and "".
struct Caso {
    // Goes into the trace of each failure, which is how a failing case is found, since all of them
    // run in one test.
    const char* o_que;
    Valores valores;           // on company 1's record, which passes every check as stored
    // The refusals in the table run from step 2 to step 14. The number also gives the precedence:
    // equal rebates (3) together with a chilled start of -20 (14) must be reported as step 3.
    int passo = 0;             // 0: accepted
    // Empty together with a step other than 0 means a refusal without a box, as for the insurance
    // PIS/COFINS code "99".
    QString mensagem = {};     // the one message box, when refused
    // Compared only when a message is expected, so the {} passed by accepted cases and by the
    // silent refusal has no effect.
    ui::MessageKind tipo = ui::MessageKind::Error;
    // Compared in every refusal. Left empty, it expects that the refusal names no control, as with
    // the transfer category.
    const char* foco = "";
    // Checked after refusals as well as accepted saves, and only for the columns listed.
    Valores depois = {};       // what the record holds after the checks
};

// Refusals mostly stand next to accepted neighbours that mark the limit of a rule. Entry IPI of
// taxation type 1 with rate 0 stops at step 5, but passes once TRIBUTADO_ALIQUOTA_ZERO_IPI is 1.
// Other cases pin down what a save rewrites: trip category code 20 becomes key 2, while the
// unknown code 99 empties the key without a refusal. Insurance PIS/COFINS "70" and "73" turn the
// rates 1.65 and 7.6 into 0, whereas ICMS "040" keeps its rate of 7. A new case needs values that
// pass all the earlier steps, or it stops before the one it is meant for.
std::vector<Caso> casos()
{
    // A default-constructed QVariant is null: among `valores` it empties a column, in `depois` it
    // expects an empty one.
    const QVariant nulo;
    return {
        {"the stored record", {}},
        {"trip category code to its key", {{"CODIGO_CATEGORIA_VIAGEM", 20}}, 0, {}, {}, "", {{"ID_CATEGORIA_VIAGEM", 2}}},
        {"unknown trip category code", {{"CODIGO_CATEGORIA_VIAGEM", 99}}, 0, {}, {}, "", {{"ID_CATEGORIA_VIAGEM", nulo}}},
        {"no trip category", {{"CODIGO_CATEGORIA_VIAGEM", nulo}}, 0, {}, {}, "", {{"ID_CATEGORIA_VIAGEM", nulo}}},
        {"transfer category of a sale", {{"CATEGORIA_TRANSFERENCIA", 1}}, 2,
         QStringLiteral("Categoria de Saída de Transferência inválida! ")},
        {"no transfer category", {{"CATEGORIA_TRANSFERENCIA", nulo}}},
        {"insurance and toll rebates both 7", {{"ID_OCORRENCIA_SEGURO", 7}, {"ID_OCORRENCIA_PEDAGIO", 7}}, 3, kAbatimento,
         ui::MessageKind::Warning, "edtOcorrenciaSeguro"},
        {"insurance and toll rebates both 0", {{"ID_OCORRENCIA_SEGURO", 0}, {"ID_OCORRENCIA_PEDAGIO", 0}}},
        {"insurance and toll rebates both empty", {{"ID_OCORRENCIA_SEGURO", nulo}, {"ID_OCORRENCIA_PEDAGIO", nulo}}},
        {"IRRF 5, INSS 5, SEST 0", {{"ID_OCORRENCIA_IRRF", 5}, {"ID_OCORRENCIA_INSS", 5}, {"ID_OCORRENCIA_SEST_SENAT", 0}}, 4,
         kRetencao, ui::MessageKind::Warning, "edtOcorrencia_irrf"},
        {"IRRF 5, INSS 6, SEST 6", {{"ID_OCORRENCIA_IRRF", 5}, {"ID_OCORRENCIA_INSS", 6}, {"ID_OCORRENCIA_SEST_SENAT", 6}}, 4,
         kRetencao, ui::MessageKind::Warning, "edtOcorrencia_irrf"},
        {"withheld taxes all empty",
         {{"ID_OCORRENCIA_IRRF", nulo}, {"ID_OCORRENCIA_INSS", nulo}, {"ID_OCORRENCIA_SEST_SENAT", nulo}}},
        {"taxed entry IPI without a rate",
         {{"CODIGO_TIPO_TRIBUTACAO_IPI", 1}, {"TRIBUTADO_ALIQUOTA_ZERO_IPI", 0}, {"CTE_ALIQUOTA_IPI_CF", 0}}, 5,
         QStringLiteral("Atenção! A Situação Tribuária IPI informada é tributada, a alíquota informada deverá ser maior que "
                        "0 (Zero). Por favor verifique."),
         ui::MessageKind::Warning, "edtIPICartaFreteAliquota"},
        {"entry IPI taxed at rate zero without a rate",
         {{"CODIGO_TIPO_TRIBUTACAO_IPI", 1}, {"TRIBUTADO_ALIQUOTA_ZERO_IPI", 1}, {"CTE_ALIQUOTA_IPI_CF", 0}}},
        {"taxed entry ICMS without a rate", {{"CODIGO_TIPO_TRIBUTACAO_ICMS", 1}, {"CTE_ALIQUOTA_ICMS_CF", 0}}, 6,
         QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada, a alíquota informada deverá ser maior "
                        "que 0 (Zero). Por favor verifique."),
         ui::MessageKind::Warning, "edtICMSCartaFreteAliquota"},
        {"entry ICMS with reduction and a rate but no reduction",
         {{"CODIGO_TIPO_TRIBUTACAO_ICMS", 1}, {"CTE_ALIQUOTA_ICMS_CF", 12}, {"CODIGO_TIPO_REDUCAO_ICMS", 1},
          {"CTE_REDUCAO_ICMS_CF", 0}},
         6,
         QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada com Redução, a redução informada deverá "
                        "ser maior que 0 (Zero). Por favor verifique."),
         ui::MessageKind::Warning, "edtICMSCartaFreteReducao"},
        {"write-off type of another kind", {{"CTE_COD_TIPO_BAIXA_CANC_PAGAR", 4}}, 7, kTipoBaixa, ui::MessageKind::Error,
         "edtTipoBaixaCancelamentoCartaFrete"},
        {"write-off type that does not exist", {{"CTE_COD_TIPO_BAIXA_CANC_PAGAR", 99}}, 7, kTipoBaixa,
         ui::MessageKind::Error, "edtTipoBaixaCancelamentoCartaFrete"},
        {"no write-off type", {{"CTE_COD_TIPO_BAIXA_CANC_PAGAR", nulo}}},
        {"insurance ICMS situation unknown", {{"CTE_CST_ICMS_DS", "999"}}, 8,
         QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"), ui::MessageKind::Error,
         "edtCSTICMSDespesaSeguro"},
        {"insurance ICMS taxed without a rate", {{"CTE_CST_ICMS_DS", "090"}, {"CTE_ALIQUOTA_ICMS_DS", 0}}, 8,
         QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"), ui::MessageKind::Error,
         "edtCSTICMSDespesaSeguro"},
        {"insurance ICMS exempt keeps its rate on a save", {{"CTE_CST_ICMS_DS", "040"}, {"CTE_ALIQUOTA_ICMS_DS", 7}}, 0, {},
         {}, "", {{"CTE_ALIQUOTA_ICMS_DS", 7}}},
        {"insurance IPI of an outgoing operation", {{"CTE_CST_IPI_DS", "50"}}, 8,
         QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"),
         ui::MessageKind::Error, "edtCSTIPIDespesaSeguro"},
        {"insurance IPI unknown", {{"CTE_CST_IPI_DS", "77"}}, 8,
         QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"), ui::MessageKind::Error,
         "edtCSTIPIDespesaSeguro"},
        {"insurance IPI taxed without a rate", {{"CTE_CST_IPI_DS", "00"}, {"CTE_ALIQUOTA_IPI_DS", nulo}}, 8,
         QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"), ui::MessageKind::Error,
         "edtCSTIPIDespesaSeguro"},
        {"insurance IPI taxed at rate zero without a rate", {{"CTE_CST_IPI_DS", "01"}, {"CTE_ALIQUOTA_IPI_DS", 0}}},
        {"insurance PIS/COFINS of an outgoing operation", {{"CTE_CST_PIS_COFINS_DS", "01"}}, 8,
         QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                        "verifique!"),
         ui::MessageKind::Error, "edtCSTPisConfinsDespesaSeguro"},
        {"insurance PIS/COFINS taxed without a COFINS rate",
         {{"CTE_CST_PIS_COFINS_DS", "50"}, {"CTE_ALIQUOTA_PIS_DS", 1.65}, {"CTE_ALIQUOTA_COFINS_DS", 0}}, 8,
         QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"), ui::MessageKind::Error,
         "edtCSTPisConfinsDespesaSeguro"},
        {"insurance PIS/COFINS of taxation type 2 stores both rates as 0",
         {{"CTE_CST_PIS_COFINS_DS", "70"}, {"CTE_ALIQUOTA_PIS_DS", 1.65}, {"CTE_ALIQUOTA_COFINS_DS", 7.6}}, 0, {}, {}, "",
         {{"CTE_ALIQUOTA_PIS_DS", 0}, {"CTE_ALIQUOTA_COFINS_DS", 0}}},
        {"insurance PIS/COFINS taxed at rate zero stores both rates as 0",
         {{"CTE_CST_PIS_COFINS_DS", "73"}, {"CTE_ALIQUOTA_PIS_DS", 1.65}, {"CTE_ALIQUOTA_COFINS_DS", 7.6}}, 0, {}, {}, "",
         {{"CTE_ALIQUOTA_PIS_DS", 0}, {"CTE_ALIQUOTA_COFINS_DS", 0}}},
        {"insurance PIS/COFINS of an unknown taxation type stops without a message", {{"CTE_CST_PIS_COFINS_DS", "99"}}, 8,
         {}, {}, "edtCSTPisConfinsDespesaSeguro"},
        {"insurance CFOP inside the state that is not an entry one", {{"CTE_CFOP_DENTRO_ESTADO_DS", 5353}}, 9,
         QStringLiteral("O CFOP (Dentro do Estado) informado não é de Entrada! Por favor, verifique! "),
         ui::MessageKind::Error, "edtCFOPDentroDespesaSeguro"},
        {"insurance CFOP inside the state that does not exist", {{"CTE_CFOP_DENTRO_ESTADO_DS", 9999}}, 9,
         QStringLiteral("É necessário informar um CFOP (Dentro do Estado) válido! Por favor verifique!"),
         ui::MessageKind::Error, "edtCFOPDentroDespesaSeguro"},
        {"insurance CFOP outside the state that is not an entry one", {{"CTE_CFOP_FORA_ESTADO_DS", 6353}}, 9,
         QStringLiteral("O CFOP (Fora do Estado) informado não é de Entrada! Por favor, verifique! "),
         ui::MessageKind::Error, "edtCFOPForaDespesaSeguro"},
        {"insurance CFOPs empty", {{"CTE_CFOP_DENTRO_ESTADO_DS", nulo}, {"CTE_CFOP_FORA_ESTADO_DS", nulo}}},
        {"insurance entry category that does not exist", {{"CTE_SEQ_CATEGORIA_ENTRADA_DS", 99}}, 10,
         QStringLiteral("ATENÇÃO! A Categoria Nota Entrada Despesas Seguro (Fatura) não foi localizado. Por favor verique."),
         ui::MessageKind::Error, "edtCategoriaEntradaDespesaSeguro"},
        {"insurance entry category without a document model", {{"CTE_SEQ_CATEGORIA_ENTRADA_DS", 2}}, 10,
         QStringLiteral("É necessário cadastrar o Modelo Documento no Cadastro de Categoria Nota Entrada na aba EFD. "
                        "Categoria Nota Entrada Despesas Seguro (Fatura)! Por favor, verifique!"),
         ui::MessageKind::Error, "edtCategoriaEntradaDespesaSeguro"},
        {"automatic order closing ticked with 0 days",
         {{"UTILIZA_FECHAMENTO_AUT_PEDIDO", 1}, {"DIAS_FECHAMENTO_AUT_PEDIDO", 0}}, 11,
         QStringLiteral("ATENÇÃO! O parâmetro \"Utiliza fechamento automático de pedidos\" está marcado, é obrigatório "
                        "informar a quantidade de dias que irá fechar o pedido após a data de emissão.Por favor verifique."),
         ui::MessageKind::Error, "edtQtdeDiasFechamentoAutomaticoPedido"},
        {"automatic order closing unticked with 0 days",
         {{"UTILIZA_FECHAMENTO_AUT_PEDIDO", 0}, {"DIAS_FECHAMENTO_AUT_PEDIDO", 0}}},
        {"inactive issuer", {{"CODIGO_EMITENTE", 1004}}, 12, kEmitente, ui::MessageKind::Error, "edtEmitente"},
        {"issuer that is no entity", {{"CODIGO_EMITENTE", 9999}}, 12, kEmitente, ui::MessageKind::Error, "edtEmitente"},
        {"own FTP port ticked without a port", {{"UTILIZA_PORTA_PADRAO_FTP", 1}}, 13,
         QStringLiteral("Atenção! Foi Marcado que Não Utiliza a Porta Padrão, mas não foi informado a Porta de Comunicação. "
                        "Por favor verifique "),
         ui::MessageKind::Error, "DBE_PortaPadrao"},
        {"all six temperatures empty", temperaturas(0, 0, 0, 0, 0, 0), 14, kTemperatura, ui::MessageKind::Error,
         "edtTempResfIni"},
        {"chilled 0 to 5, domestic frozen -18 to -12, export frozen -25 to -18", temperaturas(0, 5, -18, -12, -25, -18)},
        {"chilled start inside the domestic frozen range", temperaturas(-15, 5, -18, -12, -25, -18), 14, kTemperatura,
         ui::MessageKind::Error, "edtTempResfIni"},
        {"export frozen 2 to 8 inside chilled 0 to 10", temperaturas(0, 10, -18, -12, 2, 8), 14, kTemperatura,
         ui::MessageKind::Error, "edtTempResfIni"},
        {"a rebate and a temperature fault: the rebate is told first",
         Valores{{"ID_OCORRENCIA_SEGURO", 7}, {"ID_OCORRENCIA_PEDAGIO", 7}, {"TEMPERATURA_RESFRIADO_INI", -20}}, 3,
         kAbatimento, ui::MessageKind::Warning, "edtOcorrenciaSeguro"},
    };
}

// Every case edits the same record through the one open list, and post() runs the checks. A
// refusal comes out as a SilentAbort, and its details are then read from ultimaRecusa() and from
// the recorded boxes. As nothing is reopened between cases, the end of the loop has to bring the
// record back to its stored values.
TEST_F(TransportFixture, TheChecksBeforeASaveStopAtTheFirstFaultWithItsMessage)
{
    TF_ParametrosTransportadora& lista = abreLista();
    platform::db::Query& registro = *lista.MainTable;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.o_que);
        // Looked up again for each case, so the edit does not depend on where the previous one
        // left the cursor. A failure ends the whole test, since the following cases would change
        // some other record.
        ASSERT_TRUE(registro.locate(QStringLiteral("CODIGO_EMPRESA"), {1}));
        registro.edit();
        preenche(registro, c.valores);
        // Cleared after the values are filled in, so that only boxes raised by post() count.
        caixas.clear();

        bool aceito = true;
        try {
            registro.post();
        } catch (const ui::SilentAbort&) {
            // Only the silent abort counts as a refusal. Another exception leaves the loop and
            // fails the test, so a database error is not mistaken for a check.
            aceito = false;
        }

        if (c.passo == 0) {
            EXPECT_TRUE(aceito);
            // The text after << is evaluated only when the expectation fails, and then there is a
            // first box to read.
            EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
            // The list is shared, so this also proves that an accepted save forgets the refusal of
            // an earlier case: "no transfer category" comes right after a refused one.
            EXPECT_FALSE(lista.ultimaRecusa().has_value());
        } else {
            EXPECT_FALSE(aceito);
            EXPECT_EQ(registro.state(), platform::db::DataSetState::Edit) << "the record stays in edit";
            // Without a recorded refusal the comparisons go on against a default one, as reading
            // an empty optional would not be valid.
            const transport::Recusa recusa = lista.ultimaRecusa().value_or(transport::Recusa{});
            EXPECT_EQ(recusa.passo, c.passo);
            EXPECT_EQ(recusa.foco, QString::fromLatin1(c.foco));
            // The message is checked twice, here as the list keeps it and below as the user saw
            // it.
            EXPECT_EQ(recusa.mensagem, c.mensagem);
            // A silent refusal must not show a box of any kind.
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(caixas.empty());
            } else if (caixas.size() != 1u) {
                // Handled before caixas[0] is read, since there may be no box; with two or more,
                // the count tells that a second check spoke as well.
                ADD_FAILURE() << caixas.size() << " message boxes";
            } else {
                EXPECT_EQ(caixas[0].text, c.mensagem);
                EXPECT_EQ(caixas[0].kind, c.tipo);
            }
        }
        // Read before the edit is cancelled, which would take the values away. Both sides are
        // compared as text, so a null matches an empty string, and a 0 matches whether it is held
        // as an integer or a double.
        for (const auto& [campo, valor] : c.depois)
            EXPECT_EQ(registro.fieldByName(campo).value().toString(), valor.toString()) << campo.toStdString();
        // A refused record is still being edited, while an accepted one has left that state and
        // has nothing to cancel.
        if (registro.state() != platform::db::DataSetState::Browse)
            registro.cancel();
        // An accepted case has been posted, so cancel() no longer undoes it; dropping the pending
        // updates does, and the next case starts from the stored record.
        registro.cancelUpdates();
    }
}

// The FTP port lives in the second query: a port no longer used is cleared
// there (the editor stores it with the integration columns), and only when
// that query holds the record's company.
TEST_F(TransportFixture, ThePortOfTheSecondQueryIsClearedOnlyForTheRecordsCompany)
{
    TF_ParametrosTransportadora& lista = abreLista();
    platform::db::Query& integracao = *lista.MainTable2;
    // The reference is kept for the whole test and reads whichever row the second query stands on,
    // hence the check of its company that follows.
    platform::db::Field& porta = integracao.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO"));
    ASSERT_EQ(integracao.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    integracao.edit();
    // A port has to be there before the flag is set to 1, or the first save below would be refused
    // at step 13.
    porta.setValue(2121);
    integracao.post();
    ASSERT_EQ(integracao.state(), platform::db::DataSetState::Browse);

    // Saves through the main query only. A refusal is not caught and fails the test, and the
    // ASSERT leaves just the lambda, not the test. Unlike the table of cases, nothing is undone
    // between calls, so each save builds on the one before.
    const auto posta = [&](int empresa, const Valores& valores) {
        ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {empresa}));
        lista.MainTable->edit();
        preenche(*lista.MainTable, valores);
        lista.MainTable->post();
    };

    // Flag 1 means a port of its own, so 2121 has to survive the save.
    posta(1, {{QStringLiteral("UTILIZA_PORTA_PADRAO_FTP"), 1}});
    EXPECT_EQ(porta.asInteger(), 2121) << "a port of its own with the port given";

    // The main query moves to company 3 while the second one still holds company 1. Flag 0 would
    // clear the port if the companies were not compared.
    posta(3, {{QStringLiteral("UTILIZA_PORTA_PADRAO_FTP"), 0}});
    EXPECT_EQ(porta.asInteger(), 2121) << "another company's row is left alone";
    // Still browsing: the second query was not even put into edit for the other company.
    EXPECT_EQ(integracao.state(), platform::db::DataSetState::Browse);

    // Same flag as for company 3, but now both queries hold company 1, so the port is emptied.
    posta(1, {{QStringLiteral("UTILIZA_PORTA_PADRAO_FTP"), 0}});
    EXPECT_TRUE(porta.isNull());
    // The clearing opens an edit and leaves it pending; the save of the main record does not post
    // the second query.
    EXPECT_EQ(integracao.state(), platform::db::DataSetState::Edit);
    // Covers all three saves, as the boxes are not cleared in between: the port is emptied without
    // telling the user.
    EXPECT_TRUE(caixas.empty());
}

}  // namespace
}  // namespace transport_test
