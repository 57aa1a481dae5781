// The "CTe" tab inside the editor: its lookup fields, the insurance-alert and
// cold-chain locks, the observation's substitution fields and the fields
// that react to nothing.
#include "abasctefixture.h"

#include "transport/editor/campopesquisa.h"

#include "framework/dbgrid.h"
#include "library/databaseroutines.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/speedbutton.h"

#include <QLabel>
#include <QTableView>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

const char* const kContaCliente = "Conta Contábil inválido ou não cadastrada, por favor verifique se a Conta Contábil "
                                  "está cadastrada nos Parâmetros Módulo Contábil, aba Contas de Entidades, grupo Clientes.";
const char* const kInstrucao = "Instrução inválida ou não cadastrada.";

using AbaCTeTeste = AbasCTeFixture;

// Company 1: issuer 1001, components 3/5/4, instructions 4/1/2/6/3, write-off 2.
TEST_F(AbaCTeTeste, EachLookupFieldChecksTheCodeTyped)
{
    confereCasos(1, {
        {"edtEmitente", "1002", "RAZAO_EMITENTE", "FRIOVALE LOGISTICA FRIGORIFICADA S.A.", nullptr, false,
         "EMITENTE_ID_ENTIDADE", "2"},
        // A carrier that issues no CT-e.
        {"edtEmitente", "1005", "RAZAO_EMITENTE", "", "ATENÇÃO! Emitente não localizado, por favor verifique!", true,
         "EMITENTE_ID_ENTIDADE", ""},
        {"edtEmitente", "", "RAZAO_EMITENTE", "", nullptr, false, "EMITENTE_ID_ENTIDADE", ""},
        // Inactive: the name shows, the stored issuer stays the former one.
        {"edtEmitente", "1004", "RAZAO_EMITENTE", "EXPRESSO SERRA GAUCHA LTDA",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true,
         "EMITENTE_ID_ENTIDADE", "1"},
        {"edtComponenteGRIS", "4", "DESCRICAO_COMPONENTE_GRIS", "PEDAGIO", nullptr, false, "ID_CTE_COMPONENTE_GRIS", "4"},
        {"edtComponenteICMS", "", "DESCRICAO_COMPONENTE_ICMS", "", nullptr, false},
        {"edtComponentePedagio", "99", "DESCRICAO_COMPONENTE_PEDAGIO", "",
         "ATENÇÃO! Componente Pedagio não localizado, por favor verifique!", true},
        {"edtContaContabilCliente", "110203", "DESC_CONTA_CONTABIL_CLIENTE", "ADIANTAMENTOS A MOTORISTAS", nullptr, false,
         "CODIGO_CONTA_CONTABIL_CLIENTE", "9"},
        // An expense account is no client account.
        {"edtContaContabilCliente", "310105", "DESC_CONTA_CONTABIL_CLIENTE", "", kContaCliente, true,
         "CODIGO_CONTA_CONTABIL_CLIENTE", ""},
        {"edtContaContabilCliente", "", "DESC_CONTA_CONTABIL_CLIENTE", "", nullptr, false, "CODIGO_CONTA_CONTABIL_CLIENTE", ""},
        // The check accepts a discount the search does not offer.
        {"edtInstCobranca", "5", "DESC_INSTRUCAO_COBRANCA", "DESCONTO POR QUEBRA DE PESO", nullptr, false},
        {"edtInstCobranca", "3", "DESC_INSTRUCAO_COBRANCA", "", "Instrução de Cobrança inválida ou não cadastrada.", true},
        // Any payables instruction is accepted for insurance and toll.
        {"edtOcorrenciaSeguro", "6", "DESC_OCORRENCIA_SEGURO", "DESCONTO SUBCONTRATADO", nullptr, false},
        {"edtOcorrenciaPedagio", "99", "DESC_OCORRENCIA_PEDAGIO", "", kInstrucao, true},
        {"edtInstrucaoDescSub", "7", "DESC_INSTRUCAO_SUBCONTRATADO", "", kInstrucao, true},
        {"edtInstrucaoDescSub", "", "DESC_INSTRUCAO_SUBCONTRATADO", "", nullptr, false},
        {"edtInstrucaoAbatimento", "6", "DESC_INSTRUCAO_ABATIMENTO", "CANCELAMENTO DE ABATIMENTO", nullptr, false},
        {"edtInstrucaoAbatimento", "4", "DESC_INSTRUCAO_ABATIMENTO", "",
         "Instrução de Abatimento inválida ou não cadastrada.", true},
        {"edtTipoBaixaCancelamentoCartaFrete", "3", "DESCRICAO_BAIXA_CANCELAMENTO", "BAIXA POR DEVOLUCAO", nullptr, false},
        {"edtTipoBaixaCancelamentoCartaFrete", "4", "DESCRICAO_BAIXA_CANCELAMENTO", "",
         "Tipo de Baixa inválida ou não cadastrada.", true},
        // The check excludes neither the listed accounts nor those with children.
        {"edtContaDevolucao", "310106", "DESCR_CONTA_CONTABIL_DEV", "MULTAS DE TRANSITO", nullptr, false,
         "CONTA_DEVOLUCAO_FAT_MOTORISTA", "18"},
        {"edtContaDevolucao", "110202", "DESCR_CONTA_CONTABIL_DEV", "",
         "Conta Contábil inválido ou não cadastrada, por favor verifique", true, "CONTA_DEVOLUCAO_FAT_MOTORISTA", ""},
    });
}

// The driver-refund account belongs to the record's company or to the
// company it is a branch of; its search leaves out the listed accounts.
TEST_F(AbaCTeTeste, TheDriverRefundAccountIsTheCompanysOrItsHeadOffices)
{
    confereCasos(2, {{"edtContaDevolucao", "110203", "CONTA_DEVOLUCAO_FAT_MOTORISTA", "9", nullptr, false}});
    confereCasos(4, {{"edtContaDevolucao", "110203", "CONTA_DEVOLUCAO_FAT_MOTORISTA", "109", nullptr, false}});
    confereCasos(5, {{"edtContaDevolucao", "110203", "CONTA_DEVOLUCAO_FAT_MOTORISTA", "209", nullptr, false}});

    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe&) {
        auto oferecidas = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
            // Company 1's active accounts without children, but 310106.
            EXPECT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), 9);
            EXPECT_FALSE(pesquisa.Query.locate(QStringLiteral("Conta"), {310106}));
            EXPECT_TRUE(pesquisa.Query.locate(QStringLiteral("Conta"), {310105}));
            pesquisa.B_Cancela->click();
        });
        mostra(edicao("edtContaDevolucao"));
        QTest::mouseClick(controle<ui::SpeedButton>("btnContaContabil"), Qt::LeftButton);
        EXPECT_TRUE(oferecidas->ran());
        descarta();
    });
}

// The driver-refund account belongs to the record's company: one accepted
// for the company first chosen for a new record is not kept once another
// company, which may not use it, is chosen.
TEST_F(AbaCTeTeste, ADriverRefundAccountIsNotKeptForACompanyThatMayNotUseIt)
{
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor, 1);  // 3
            EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), 3);
            QLineEdit* conta = edicao("edtContaDevolucao");
            mostra(conta);
            digita(conta, QStringLiteral("310106"));
            QTest::keyClick(conta, Qt::Key_Tab);
            EXPECT_EQ(campo("CONTA_DEVOLUCAO_FAT_MOTORISTA").asString(), QStringLiteral("118"));
            EXPECT_TRUE(mensagens().empty());

            escolheEmpresa(editor);  // 6, with no accounts of its own
            EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), 6);
            EXPECT_TRUE(campo("CONTA_DEVOLUCAO_FAT_MOTORISTA").isNull());
            EXPECT_TRUE(campo("DESCR_CONTA_CONTABIL_DEV").isNull());
            EXPECT_EQ(conta->text(), QString());
            EXPECT_EQ(mensagens(),
                      std::vector<QString>{QStringLiteral("Conta Contábil inválido ou não cadastrada, por favor verifique")});
            descarta();
        },
        [&] { lista->B_Novo->click(); });
}

// A new record: the alert box is open, its days 30 when ticked and 0 and
// locked when not, whatever was typed; the label toggles the box. An
// existing record: box, label and days do nothing.
TEST_F(AbaCTeTeste, TheInsuranceAlertOpensOnlyForANewRecord)
{
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe&) {
            auto* caixa = controle<ui::TDBCheckBox>("ckbValidaSeguroMotorista");
            auto* dias = controle<ui::TDBNumEdit>("edtDiasAlertaVectoSeguro");
            ASSERT_TRUE(caixa->isEnabled());
            EXPECT_TRUE(caixa->isChecked());
            EXPECT_EQ(campo("DIAS_ALERTA_VECTO_SEGURO").asInteger(), 30);
            EXPECT_FALSE(dias->isReadOnly());
            digita(dias, QStringLiteral("45"));
            clica(caixa);
            EXPECT_EQ(campo("VALIDA_SEGURO_MOTORISTA").asInteger(), 0);
            EXPECT_EQ(campo("DIAS_ALERTA_VECTO_SEGURO").asInteger(), 0);
            EXPECT_TRUE(dias->isReadOnly());
            QTest::mouseClick(controle<QLabel>("Label36"), Qt::LeftButton);
            EXPECT_TRUE(caixa->isChecked());
            EXPECT_EQ(campo("VALIDA_SEGURO_MOTORISTA").asInteger(), 1);
            EXPECT_EQ(campo("DIAS_ALERTA_VECTO_SEGURO").asInteger(), 30);
            EXPECT_FALSE(dias->isReadOnly());
            descarta();
        },
        [&] { lista->B_Novo->click(); });

    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe&) {
        auto* caixa = controle<ui::TDBCheckBox>("ckbValidaSeguroMotorista");
        EXPECT_FALSE(caixa->isEnabled());
        EXPECT_TRUE(controle<ui::TDBNumEdit>("edtDiasAlertaVectoSeguro")->isReadOnly());
        QTest::mouseClick(controle<QLabel>("Label36"), Qt::LeftButton);
        EXPECT_TRUE(caixa->isChecked());
        EXPECT_EQ(campo("VALIDA_SEGURO_MOTORISTA").asInteger(), 1);
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        EXPECT_FALSE(RegistroModificado(lista->MainTable.get()));
        descarta();
    });
}

// The six temperatures are open exactly while the cold chain is ticked;
// closing them keeps their values; the inspection days stay open.
TEST_F(AbaCTeTeste, TheColdChainBoxOpensTheTemperatures)
{
    const char* const temperaturas[] = {"edtTempResfIni",   "edtTempResfFim",   "edtTempCongMIIni",
                                        "edtTempCongMIFim", "edtTempCongMEIni", "edtTempCongMEFim"};
    const auto abertas = [&](bool esperado) {
        for (const char* nome : temperaturas)
            EXPECT_EQ(controle(nome)->isEnabled(), esperado) << nome;
        EXPECT_TRUE(controle("cxDBSpinEdit1")->isEnabled());
    };
    // Company 1 uses it, company 2 does not.
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe&) {
        mostra(controle("chkUtilizaControleTemp"));
        abertas(false);
        descarta();
    });
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe&) {
        auto* caixa = controle<ui::TDBCheckBox>("chkUtilizaControleTemp");
        mostra(caixa);
        abertas(true);
        clica(caixa);
        abertas(false);
        EXPECT_EQ(campo("UTILIZA_CONTROLE_TEMPERATURA").asInteger(), 0);
        EXPECT_EQ(campo("TEMPERATURA_RESFRIADO_FIM").asFloat(), 7);
        EXPECT_EQ(controle<ui::TDBNumEdit>("edtTempResfFim")->value(), 7);
        clica(caixa);
        abertas(true);
        descarta();
    });
}

// The button (and F3 in the memo) offers the three substitution fields and
// puts the chosen one at the caret; cancelling changes nothing.
TEST_F(AbaCTeTeste, ASubstitutionFieldGoesInAtTheCaret)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto* memo = controle<ui::TDBMemo>("mmObservacaoCTe");
        mostra(memo);
        const QString antes = memo->toPlainText();
        {
            auto cancela = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
                ASSERT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), 3);
                EXPECT_EQ(pesquisa.Query.fieldByName(QStringLiteral("Campo")).asString(), QStringLiteral("<nome_motorista>"));
                pesquisa.B_Cancela->click();
            });
            QTest::mouseClick(controle<ui::SpeedButton>("bAdicionaVariavelDados"), Qt::LeftButton);
            EXPECT_TRUE(cancela->ran());
        }
        reativa(editor);
        EXPECT_EQ(memo->toPlainText(), antes);
        EXPECT_TRUE(memo->hasFocus());

        memo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(memo, QStringLiteral("Placa "));
        auto escolhe = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
            ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Campo"), {QStringLiteral("<placa>")}));
            pesquisa.B_OK->click();
        });
        QTest::keyClick(memo, Qt::Key_F3);
        EXPECT_TRUE(escolhe->ran());
        reativa(editor);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Placa <placa>") + antes);
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_TRUE(armazenado(1, "CTE_OBSERVACAO").toString().startsWith(QStringLiteral("Placa <placa>Veiculo placa")));
}

// The load tolerance answers neither F3 nor leaving; "Modelo" takes typing
// that the save does not store.
TEST_F(AbaCTeTeste, FieldsThatReactToNothing)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto* tolerancia = controle<ui::TDBNumEdit>("EdtPercentual_Tolerancia_Carga");
        auto nenhuma = naPesquisa([](TF_PesquisaGlobal5& pesquisa) { pesquisa.B_Cancela->click(); });
        digita(tolerancia, QStringLiteral("12"));
        QTest::keyClick(tolerancia, Qt::Key_F3);
        QTest::keyClick(tolerancia, Qt::Key_Tab);
        EXPECT_FALSE(nenhuma->ran());
        EXPECT_TRUE(mensagens().empty());
        EXPECT_EQ(campo("PERCENTUAL_TOLERANCIA_CARGA").asFloat(), 12);

        digita(edicao("DBEdit80"), QStringLiteral("67"));
        QTest::keyClick(edicao("DBEdit80"), Qt::Key_Tab);
        EXPECT_EQ(campo("MODELO_CTE").asString(), QStringLiteral("67"));
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(armazenado(1, "PERCENTUAL_TOLERANCIA_CARGA").toDouble(), 12);
    EXPECT_EQ(armazenado(1, "MODELO_CTE").toString(), QStringLiteral("57"));
}

// With the focus in a field holding a refused code, "Grava" shows the
// field's message and stores nothing; the editor stays on the field.
TEST_F(AbaCTeTeste, GravaStopsAtAFieldThatRefusesItsCode)
{
    const struct {
        const char* edicao;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"edtInstrucaoDescSub", "99", kInstrucao},
        {"edtContaContabilCliente", "999999", kContaCliente},
        {"edtContaDevolucao", "999999", "Conta Contábil inválido ou não cadastrada, por favor verifique"},
        {"edtComponenteGRIS", "99", "ATENÇÃO! Componente GRIS não localizado, por favor verifique!"},
    };
    const std::map<QString, QVariant> antes = linha(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edicao);
        esqueceMensagens();
        alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
            campo("CTE_OBSERVACAO").setValue(QStringLiteral("não gravar"));
            QLineEdit* e = edicao(c.edicao);
            mostra(e);
            digita(e, QString::fromLatin1(c.digitado));
            editor.B_Grava->click();
            ASSERT_EQ(mensagens().size(), 1u);
            EXPECT_EQ(mensagens()[0], QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(linha(1), antes);
            descarta();
        });
    }
    EXPECT_EQ(linha(1), antes);
}

}  // namespace
}  // namespace transport_test
