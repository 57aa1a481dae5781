// The "Despesa Seguro (Fatura)" tab inside the editor: its lookup fields,
// the rate locks of the tax situations (on leaving a situation and on
// showing a stored one), the empty CFOP outside the state and the checks
// that stay quiet while the record is not edited.
#include "abasctefixture.h"

#include "transport/editor/campopesquisa.h"

#include "library/databaseroutines.h"
#include "platform/ui/dbnumedit.h"

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

using AbaDespesaSeguroTeste = AbasCTeFixture;

const char* const kPisDescricao =
    "OPERACAO COM DIREITO A CREDITO - VINCULADA EXCLUSIVAMENTE A RECEITA TRIBUTADA NO MERCADO INTERNO";
const char* const kCfopDentro = "AQUISICAO DE SERVICO DE TRANSPORTE POR ESTABELECIMENTO COMERCIAL";

// Company 1: category 1, movement 2, warehouse 1, material 1, account 17,
// PIS/COFINS 50, ICMS 090, IPI 49, CFOPs 1353 and 2353.
TEST_F(AbaDespesaSeguroTeste, EachLookupFieldChecksTheCodeTyped)
{
    confereCasos(1, {
        {"edtCategoriaEntradaDespesaSeguro", "2", "DESCR_CATEGORIA_NE_DS", "SERVICOS DE TERCEIROS", nullptr, false},
        // Without a payable title: refused, the description kept.
        {"edtCategoriaEntradaDespesaSeguro", "3", "DESCR_CATEGORIA_NE_DS", "DESPESA COM SEGURO DE CARGA",
         "Operação não permitida! A Categoria Entrada informar não está marcado como \"Obrigatório Título Pagar\". Por "
         "favor verifique.",
         true},
        // A return category is no entry category.
        {"edtCategoriaEntradaDespesaSeguro", "4", "DESCR_CATEGORIA_NE_DS", "DESPESA COM SEGURO DE CARGA",
         "Categoria de Nota de Entrada inválida ou não cadastrada, por favor verifique", true},
        {"edtCategoriaEntradaDespesaSeguro", "", "DESCR_CATEGORIA_NE_DS", "", nullptr, false},
        {"edtTipoMovimentacaoNFDespesaSeguro", "3", "DESCR_TIPO_MOVTO_DS", "SAIDA PARA CONSUMO", nullptr, false},
        {"edtTipoMovimentacaoNFDespesaSeguro", "99", "DESCR_TIPO_MOVTO_DS", "ENTRADA DE SERVICO",
         "Tipo Movimentação NF inválido ou não cadastrada, por favor verifique", true},
        {"edtAlmoxarifadorDespesaSeguro", "2", "DESCR_ALMOXARIFADO_DS", "OFICINA CURITIBA", nullptr, false},
        // Another company's warehouse: refused and the code emptied.
        {"edtAlmoxarifadorDespesaSeguro", "3", "CTE_CODIGO_ALMOXARIFADO_DS", "",
         "Almoxarifado inativo ou não cadastrado, por favor verifique", true},
        {"edtMaterialDespesaSeguro", "3", "DESCR_MATERIAL_DS", "OLEO DIESEL S10", nullptr, false},
        {"edtMaterialDespesaSeguro", "99", "DESCR_MATERIAL_DS", "SEGURO DE CARGA - RCTR-C",
         "Material inválido ou não cadastrada, por favor verifique", true},
        {"edtContaContabilDespesaSeguro", "117", "DESCR_CONTA_CONTABIL_DS", "SEGUROS DE CARGA", nullptr, false},
        {"edtContaContabilDespesaSeguro", "9999", "DESCR_CONTA_CONTABIL_DS", "SEGUROS DE CARGA",
         "Conta Contábil inválido ou não cadastrada, por favor verifique", true},
        {"edtCSTPisConfinsDespesaSeguro", "98", "DESCR_CST_PIS_COFINS_DS", "OUTRAS OPERACOES DE ENTRADA", nullptr, false},
        {"edtCSTPisConfinsDespesaSeguro", "01", "DESCR_CST_PIS_COFINS_DS", kPisDescricao,
         "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!", true},
        // A taxation type the rates know nothing of: refused without a message.
        {"edtCSTPisConfinsDespesaSeguro", "99", "DESCR_CST_PIS_COFINS_DS", kPisDescricao, nullptr, true},
        {"edtCSTICMSDespesaSeguro", "040", "DESCR_CST_ICMS_DS", "NACIONAL - ISENTA", nullptr, false,
         "CTE_ALIQUOTA_ICMS_DS", "0"},
        {"edtCSTICMSDespesaSeguro", "999", "DESCR_CST_ICMS_DS", "NACIONAL - OUTRAS",
         "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!", true},
        {"edtCSTIPIDespesaSeguro", "00", "DESCR_CST_IPI_DS", "ENTRADA COM RECUPERACAO DE CREDITO", nullptr, false},
        {"edtCSTIPIDespesaSeguro", "50", "DESCR_CST_IPI_DS", "OUTRAS ENTRADAS",
         "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!", true},
        {"edtCFOPDentroDespesaSeguro", "1556", "DESCR_CFOP_DENTRO_ESTADO_DS", "COMPRA DE MATERIAL PARA USO OU CONSUMO",
         nullptr, false},
        {"edtCFOPDentroDespesaSeguro", "5352", "DESCR_CFOP_DENTRO_ESTADO_DS", kCfopDentro,
         "O CFOP informado não é de Entrada! Por favor, verifique! ", true},
        {"edtCFOPDentroDespesaSeguro", "9999", "DESCR_CFOP_DENTRO_ESTADO_DS", kCfopDentro,
         "É necessário informar um CFOP válido! Por favor verifique!", true},
        {"edtCFOPDentroDespesaSeguro", "", "DESCR_CFOP_DENTRO_ESTADO_DS", "", nullptr, false},
        // Empty outside the state: a silent stop, which leaving does not feel.
        {"edtCFOPForaDespesaSeguro", "", "DESCR_CFOP_FORA_ESTADO_DS", "", nullptr, false},
    });
    // The warehouse of company 3 is company 3's own.
    confereCasos(3, {{"edtAlmoxarifadorDespesaSeguro", "3", "DESCR_ALMOXARIFADO_DS", "ALMOXARIFADO CHAPECO", nullptr, false}});
}

// ICMS "000" closes the reduction and ST rates at 0 and takes them out of
// the tab order; another situation opens them and keeps their values.
// PIS/COFINS of type 2 or at rate zero closes both rates at 0, type 1 opens
// them; IPI at rate zero closes its rate.
TEST_F(AbaDespesaSeguroTeste, TheTaxSituationsLockTheirRates)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe&) {
        const char* const reducoes[] = {"edtAliquotaReducaoICMSDespesaSeguro", "edtAliquotaSTICMSDespesaSeguro",
                                        "edtAliquotaReducaoSTICMSDespesaSeguro"};
        const char* const colunas[] = {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", "CTE_ALIQUOTA_ICMS_ST_DS",
                                       "CTE_ALIQ_REDUCAO_ICMS_ST_DS"};
        const auto icms = [&](const char* cst) {
            QLineEdit* e = edicao("edtCSTICMSDespesaSeguro");
            mostra(e);
            digita(e, QString::fromLatin1(cst));
            QTest::keyClick(e, Qt::Key_Tab);
        };
        const auto fechadas = [&](bool esperado) {
            for (const char* nome : reducoes) {
                EXPECT_EQ(controle<QLineEdit>(nome)->isReadOnly(), esperado) << nome;
                EXPECT_EQ(controle(nome)->focusPolicy() == Qt::NoFocus, esperado) << nome;
            }
        };
        for (const char* coluna : colunas)
            campo(coluna).setValue(5);
        icms("000");
        fechadas(true);
        for (const char* coluna : colunas)
            EXPECT_EQ(campo(coluna).asFloat(), 0) << coluna;
        for (const char* coluna : colunas)
            campo(coluna).setValue(7);
        icms("020");
        fechadas(false);
        for (const char* coluna : colunas)
            EXPECT_EQ(campo(coluna).asFloat(), 7) << coluna;

        const auto situacao = [&](const char* nome, const char* cst) {
            QLineEdit* e = edicao(nome);
            digita(e, QString::fromLatin1(cst));
            QTest::keyClick(e, Qt::Key_Tab);
        };
        auto* pis = controle("edtAliquotaPisDespesaSeguro");
        auto* cofins = controle("edtAliquotaCofinsDespesaSeguro");
        for (const char* cst : {"70", "73"}) {
            SCOPED_TRACE(cst);
            campo("CTE_ALIQUOTA_PIS_DS").setValue(1.65);
            campo("CTE_ALIQUOTA_COFINS_DS").setValue(7.6);
            situacao("edtCSTPisConfinsDespesaSeguro", cst);
            EXPECT_FALSE(pis->isEnabled());
            EXPECT_FALSE(cofins->isEnabled());
            EXPECT_EQ(campo("CTE_ALIQUOTA_PIS_DS").asFloat(), 0);
            EXPECT_EQ(campo("CTE_ALIQUOTA_COFINS_DS").asFloat(), 0);
            situacao("edtCSTPisConfinsDespesaSeguro", "50");
            EXPECT_TRUE(pis->isEnabled());
            EXPECT_TRUE(cofins->isEnabled());
        }
        campo("CTE_ALIQUOTA_IPI_DS").setValue(5);
        situacao("edtCSTIPIDespesaSeguro", "01");
        EXPECT_FALSE(controle("edtAliquotaIPIDespesaSeguro")->isEnabled());
        EXPECT_EQ(campo("CTE_ALIQUOTA_IPI_DS").asFloat(), 0);
        situacao("edtCSTIPIDespesaSeguro", "00");
        EXPECT_TRUE(controle("edtAliquotaIPIDespesaSeguro")->isEnabled());
        EXPECT_TRUE(mensagens().empty());
        descarta();
    });
}

// Showing a stored record runs the three tax-situation checks: the locks
// follow the stored situations; a stored situation that is refused shows
// its message and leaves the editor on this tab with the focus in it.
TEST_F(AbaDespesaSeguroTeste, ShowingARecordLocksTheRatesOfItsSituations)
{
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        EXPECT_TRUE(mensagens().empty());
        EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tabCTe);
        EXPECT_TRUE(controle<QLineEdit>("edtAliquotaReducaoICMSDespesaSeguro")->isReadOnly());  // ICMS 000
        EXPECT_FALSE(controle("edtAliquotaIPIDespesaSeguro")->isEnabled());                    // IPI exempt
        EXPECT_FALSE(controle("edtAliquotaPisDespesaSeguro")->isEnabled());                    // PIS/COFINS type 2
        EXPECT_EQ(campo("DESCR_CST_ICMS_DS").asString(), QStringLiteral("NACIONAL - TRIBUTADA INTEGRALMENTE"));
        EXPECT_FALSE(RegistroModificado(lista->MainTable.get()));
        descarta();
    });

    executa(QStringLiteral("update korva_ven.parametros set cte_cst_pis_cofins_ds = '01' where codigo_empresa = 1"));
    lista->MainTable->close();
    lista->MainTable->open();
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        ASSERT_EQ(mensagens().size(), 1u);
        EXPECT_EQ(mensagens()[0], QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de "
                                                 "entrada. Por Favor verifique!"));
        EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tabDespesaSeguro);
        EXPECT_EQ(QApplication::focusWidget(), edicao("edtCSTPisConfinsDespesaSeguro"))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // The checks before it ran: ICMS 090 keeps its rate open.
        EXPECT_TRUE(controle("edtAliquotaICMSDespesaSeguro")->isEnabled());
        descarta();
    });
}

// With the focus in an empty "Fora do Estado" CFOP, "Grava" does nothing
// and says nothing; with the focus elsewhere the save goes on. An empty
// "Dentro do Estado" stops nothing.
TEST_F(AbaDespesaSeguroTeste, AnEmptyCfopOutsideTheStateStopsTheSaveItIsFocusedIn)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QLineEdit* fora = edicao("edtCFOPForaDespesaSeguro");
        mostra(fora);
        digita(fora, {});
        editor.B_Grava->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(mensagens().empty());
        EXPECT_EQ(armazenado(1, "CTE_CFOP_FORA_ESTADO_DS").toInt(), 2353);

        QLineEdit* dentro = edicao("edtCFOPDentroDespesaSeguro");
        digita(dentro, {});
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(mensagens().empty());
    });
    EXPECT_TRUE(armazenado(1, "CTE_CFOP_FORA_ESTADO_DS").isNull());
    EXPECT_TRUE(armazenado(1, "CTE_CFOP_DENTRO_ESTADO_DS").isNull());
}

// A warehouse belongs to a company: one accepted for the company first chosen
// for a new record is not kept once another company is chosen.
TEST_F(AbaDespesaSeguroTeste, AWarehouseOfAnotherCompanyIsNotKeptWhenTheCompanyChanges)
{
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor, 1);  // 3
            ASSERT_EQ(campo("CODIGO_EMPRESA").asInteger(), 3);
            QLineEdit* almoxarifado = edicao("edtAlmoxarifadorDespesaSeguro");
            mostra(almoxarifado);
            digita(almoxarifado, QStringLiteral("3"));
            QTest::keyClick(almoxarifado, Qt::Key_Tab);
            ASSERT_EQ(campo("DESCR_ALMOXARIFADO_DS").asString(), QStringLiteral("ALMOXARIFADO CHAPECO"));
            ASSERT_TRUE(mensagens().empty());

            escolheEmpresa(editor);  // 6, which has no warehouse
            ASSERT_EQ(campo("CODIGO_EMPRESA").asInteger(), 6);
            EXPECT_TRUE(campo("CTE_CODIGO_ALMOXARIFADO_DS").isNull());
            EXPECT_TRUE(campo("DESCR_ALMOXARIFADO_DS").isNull());
            EXPECT_EQ(almoxarifado->text(), QString());
            EXPECT_EQ(mensagens(), std::vector<QString>{QStringLiteral("Almoxarifado inativo ou não cadastrado, por favor verifique")});
            descarta();
        },
        [&] { lista->B_Novo->click(); });
}

// While the record is not being edited, leaving a field of the tab checks
// nothing and changes nothing.
TEST_F(AbaDespesaSeguroTeste, LeavingAFieldOfARecordNotEditedDoesNothing)
{
    const char* const campos[] = {
        "edtCategoriaEntradaDespesaSeguro", "edtTipoMovimentacaoNFDespesaSeguro", "edtAlmoxarifadorDespesaSeguro",
        "edtMaterialDespesaSeguro",         "edtContaContabilDespesaSeguro",      "edtCSTPisConfinsDespesaSeguro",
        "edtCSTICMSDespesaSeguro",          "edtCSTIPIDespesaSeguro",             "edtCFOPDentroDespesaSeguro",
        "edtCFOPForaDespesaSeguro",
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe&) {
        lista->MainTable->cancel();
        for (const char* nome : campos) {
            SCOPED_TRACE(nome);
            QLineEdit* e = edicao(nome);
            mostra(e);
            e->setFocus();
            e->setText(QStringLiteral("99999"));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_TRUE(mensagens().empty());
            EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Browse);
        }
        descarta();
    });
}

}  // namespace
}  // namespace transport_test
