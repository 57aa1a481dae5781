// The searches of the lookup fields of the "CTe" and "Despesa Seguro
// (Fatura)" tabs: each button opens the lookup on its own SELECT, which
// offers the rows its conditions admit; the row chosen reaches the record and
// is checked at once.
#include "abasctefixture.h"

#include "framework/dbgrid.h"
#include "platform/ui/speedbutton.h"

#include <QLabel>
#include <QTableView>

namespace transport_test {
namespace {

using AbasCTePesquisa = AbasCTeFixture;

TEST_F(AbasCTePesquisa, EachButtonOffersItsRowsAndAppliesTheChoice)
{
    const struct {
        const char* botao;
        int linhas;             // rows offered (-1: more than the first fetch)
        QVariant escolhido;     // the code chosen (first column)
        const char* coluna;     // the record's code column afterwards...
        const char* codigo;
        const char* descricao;  // ...and the description shown
        const char* texto;
    } casos[] = {
        // Carriers that issue CT-e, by name.
        {"btnEmitente", 4, 1003, "EMITENTE_ID_ENTIDADE", "3", "txtEmitente", "RODOSUL CARGAS SECAS LTDA"},
        {"btnComponenteFrete", 8, 6, "ID_CTE_COMPONENTE_GRIS", "6", "txtComponenteGRIS", "TAXA DE DESCARGA"},
        {"btnComponentePedagio", 8, 7, "ID_CTE_COMPONENTE_PEDAGIO", "7", "txtComponentePedagio", "SEC/CAT"},
        // Discounts that update the title.
        {"btnInstCobranca", 1, 4, "CODIGO_INSTRUCAO_COBRANCA", "4", "lblDescInstCobranca",
         "CONCESSAO DE DESCONTO - FATURA CT-E"},
        {"btnOcorrenciaSeguro", 6, 7, "ID_OCORRENCIA_SEGURO", "7", "lblOcorrenciaSeguro", "ACRESCIMO DE ESTADIA"},
        {"btnOcorrenciaPedagio", 6, 5, "ID_OCORRENCIA_PEDAGIO", "5", "lblOcorrenciaPedagio", "RETENCAO SEST/SENAT"},
        {"btnInstrucaoDescSub", 6, 3, "CTE_ID_OCORRENCIA_DESCONTO_SUB", "3", "lblInstrucaoDescSub", "RETENCAO IRRF"},
        {"btnInstrucaoAbatimento", 2, 6, "CTE_INSTRUCAO_QUEBRAABATIMENTO", "6", "lblIntrucaoAbatimento",
         "CANCELAMENTO DE ABATIMENTO"},
        {"btnTipoBaixaCancelamentoCartaFrete", 3, 1, "CTE_COD_TIPO_BAIXA_CANC_PAGAR", "1",
         "txtTipoBaixaCancelamentoCartaFrete", "BAIXA POR PAGAMENTO"},
        {"btnContaContabil", 9, 310104, "CONTA_DEVOLUCAO_FAT_MOTORISTA", "16", "txtContaContabilDevolucao",
         "DIARIAS DE MOTORISTAS"},
        // Entry categories that are no returns.
        {"btnCategoriaEntradaDespesaSeguro", 3, 2, "CTE_SEQ_CATEGORIA_ENTRADA_DS", "2", "txtCategoriaNotaDespesaSeguro",
         "SERVICOS DE TERCEIROS"},
        {"btnTipoMovimentacaoNFDespesaSeguro", 6, 5, "CTE_COD_TIPO_MOVIMENTACAO_DS", "5",
         "txtTipoMovimentacaoNFDespesaSeguro", "DEVOLUCAO DE ARMAZEM"},
        // The active warehouses of the company in the header.
        {"btnAlmoxarifadoDespesaSeguro", 2, 2, "CTE_CODIGO_ALMOXARIFADO_DS", "2", "txtAlmoxarifadoDespesaSeguro",
         "OFICINA CURITIBA"},
        {"btnMaterialDespesaSeguro", 4, 2, "CTE_CODIGO_MATERIAL_DS", "2", "txtMaterialDespesaSeguro",
         "SEGURO FACULTATIVO RCF-DC"},
        {"btnContaContabilDespesaSeguro", -1, 14, "CTE_CODIGO_CONTA_CONTABIL_DS", "14", "txtContaContabilDespesaSeguro",
         "PEDAGIOS"},
        // Entry situations only.
        {"btnPISCofinsDespesaSeguro", 5, QStringLiteral("98"), "CTE_CST_PIS_COFINS_DS", "98", "txtPisCofinsDespesaSeguro",
         "OUTRAS OPERACOES DE ENTRADA"},
        {"btnICMSDespesaSeguro", 6, QStringLiteral("020"), "CTE_CST_ICMS_DS", "020", "txtCstIcms",
         "NACIONAL - COM REDUCAO DE BASE DE CALCULO"},
        {"btnIPIDespesaSeguro", 5, QStringLiteral("03"), "CTE_CST_IPI_DS", "03", "txtIpi", "ENTRADA NAO TRIBUTADA"},
        {"btnCFOPDentroDespesaSeguro", 6, 1933, "CTE_CFOP_DENTRO_ESTADO_DS", "1933", "txtCFOPDentroEstadoDespesaSeguro",
         "AQUISICAO DE SERVICO TRIBUTADO PELO ISSQN"},
        {"btnCFOPForaDespesaSeguro", 6, 2556, "CTE_CFOP_FORA_ESTADO_DS", "2556", "txtCFOPForaEstadoDespesaSeguro",
         "COMPRA DE MATERIAL PARA USO OU CONSUMO - FORA DO ESTADO"},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.botao);
            auto* botao = controle<platform::ui::SpeedButton>(c.botao);
            mostra(botao);
            auto escolha = naPesquisa([&c](TF_PesquisaGlobal5& pesquisa) {
                if (c.linhas >= 0) {
                    EXPECT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), c.linhas);
                }
                const QString primeira = pesquisa.Query.field(0).fieldName();
                ASSERT_TRUE(pesquisa.Query.locate(primeira, {c.escolhido}));
                pesquisa.B_OK->click();
            });
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_TRUE(escolha->ran());
            reativa(editor);
            // A code applied as typed reaches its column as the edit is left.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(campo(c.coluna).asString(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(controle<QLabel>(c.descricao)->text(), QString::fromUtf8(c.texto));
            EXPECT_TRUE(mensagens().empty()) << mensagens()[0].toStdString();
        }
        descarta();
    });
}

// The warehouse search carries the company chosen in the header: for a new
// record, the warehouses of the company just chosen.
TEST_F(AbasCTePesquisa, TheWarehouseSearchFollowsTheHeadersCompany)
{
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor, 1);  // 3
            ASSERT_EQ(campo("CODIGO_EMPRESA").asInteger(), 3);
            clicaAba(editor.pgcParametros, editor.tabDespesaSeguro);
            auto* botao = controle<platform::ui::SpeedButton>("btnAlmoxarifadoDespesaSeguro");
            mostra(botao);
            auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
                EXPECT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), 1);  // 4 is inactive
                EXPECT_EQ(pesquisa.Query.field(0).asInteger(), 3);
                pesquisa.B_Cancela->click();
            });
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_TRUE(escolha->ran());
            descarta();
        },
        [&] { lista->B_Novo->click(); });
}

}  // namespace
}  // namespace transport_test
