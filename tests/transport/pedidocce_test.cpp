// The "Pedido" tab's automatic-closing rule and the "CCE" tab's text.
#include "abasfixture.h"

#include "transport/editor/tabcce.h"
#include "transport/editor/tabpedido.h"

#include "platform/ui/dbcontrols.h"

#include <QLabel>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaPedido;

// Each test opens the editor through alteraEmpresa and works on it inside the lambda, which ends
// with a click on B_Grava or B_Sair. Stored values are read back with armazenado after that.
class Pedido : public AbasFixture {
protected:
    // Brings the page to the front first, because the tests click and type on its widgets.
    AbaPedido& abre(TF_ParametroTransportadoraDetalhe& editor)
    {
        mostraAba(editor.pgcParametros, editor.tabPedido);
        return *editor.tabPedido;
    }
    // Reads the field of the record held by MainTable, so a test sees what the rule sets before
    // anything is saved.
    db::Field& dias() const { return lista->MainTable->fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")); }
};

// Ticking with no days sets 30; unticking clears them; days already there
// stay when the rule runs again (a click on one of the two other boxes);
// the label toggles the box.
TEST_F(Pedido, TheAutomaticClosingRuleFollowsTheBox)
{
    // Read beforehand because each of these boxes is clicked once below: a stored 0 must end as 1
    // and a stored 1 as 0, hence the "1 - x" checks.
    const int viagem = armazenado(2, "PERMITE_VIAGEM_PEDIDO_ABERTO").toInt();
    const int tabela = armazenado(2, "UTILIZA_TABELA_PRECO_CTE").toInt();
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaPedido& aba = abre(editor);
        EXPECT_TRUE(aba.ckbUtilizaFechamentoAutomaticoPedido->isEnabled());
        EXPECT_TRUE(aba.edtQtdeDiasFechamentoAutomaticoPedido->isReadOnly());
        aba.ckbUtilizaFechamentoAutomaticoPedido->click();
        EXPECT_FALSE(aba.edtQtdeDiasFechamentoAutomaticoPedido->isReadOnly());
        EXPECT_EQ(dias().asInteger(), 30);
        // 45 differs from the default of 30, so a rule that reset the days on either of the next
        // two clicks would show.
        digitaESai(aba.edtQtdeDiasFechamentoAutomaticoPedido, QStringLiteral("45"));
        aba.DBCheckBox5->click();
        EXPECT_EQ(dias().asInteger(), 45);
        aba.cxUtilizaCTE->click();
        EXPECT_EQ(dias().asInteger(), 45);

        QTest::mouseClick(aba.lblUtilizaFechamentoAutomaticoPedido, Qt::LeftButton);
        EXPECT_FALSE(aba.ckbUtilizaFechamentoAutomaticoPedido->isChecked());
        // Unticking leaves null, not zero. Ticking again gives 30, so the 45 typed earlier is not
        // remembered.
        EXPECT_TRUE(dias().isNull());
        EXPECT_TRUE(aba.edtQtdeDiasFechamentoAutomaticoPedido->isReadOnly());
        QTest::mouseClick(aba.lblUtilizaFechamentoAutomaticoPedido, Qt::LeftButton);
        EXPECT_TRUE(aba.ckbUtilizaFechamentoAutomaticoPedido->isChecked());
        EXPECT_EQ(dias().asInteger(), 30);
        editor.B_Grava->click();
    });
    EXPECT_EQ(armazenado(2, "UTILIZA_FECHAMENTO_AUT_PEDIDO").toInt(), 1);
    EXPECT_EQ(armazenado(2, "DIAS_FECHAMENTO_AUT_PEDIDO").toInt(), 30);
    EXPECT_EQ(armazenado(2, "PERMITE_VIAGEM_PEDIDO_ABERTO").toInt(), 1 - viagem);
    EXPECT_EQ(armazenado(2, "UTILIZA_TABELA_PRECO_CTE").toInt(), 1 - tabela);
}

// A record that is not being edited locks the automatic-closing box, its
// days and its label; the two other options stay enabled.
TEST_F(Pedido, ARecordNotBeingEditedLocksOnlyTheAutomaticClosing)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaPedido& aba = abre(editor);
        // Company 1 starts with the closing switched on and 15 days, so its days begin writable.
        EXPECT_FALSE(aba.edtQtdeDiasFechamentoAutomaticoPedido->isReadOnly());
        // Cancelling takes the table out of editing; the locks are then applied again by hand for
        // the new state.
        lista->MainTable->cancel();
        aba.aplicaTravas();
        EXPECT_FALSE(aba.ckbUtilizaFechamentoAutomaticoPedido->isEnabled());
        EXPECT_TRUE(aba.edtQtdeDiasFechamentoAutomaticoPedido->isReadOnly());
        EXPECT_TRUE(aba.DBCheckBox5->isEnabled());
        EXPECT_TRUE(aba.cxUtilizaCTE->isEnabled());
        QTest::mouseClick(aba.lblUtilizaFechamentoAutomaticoPedido, Qt::LeftButton);
        // A click on the locked label must not put the record back into editing.
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Browse);
        editor.B_Sair->click();
    });
    EXPECT_EQ(armazenado(1, "UTILIZA_FECHAMENTO_AUT_PEDIDO").toInt(), 1);
    EXPECT_EQ(armazenado(1, "DIAS_FECHAMENTO_AUT_PEDIDO").toInt(), 15);
}

// The correction letter's conditions are stored as typed, quotes and all.
TEST_F(Pedido, TheCorrectionLettersTextIsStoredAsTyped)
{
    // Quotes, a semicolon and a double hyphen would change a statement if the text were pasted
    // into SQL.
    const QString digitado = QStringLiteral("Condicao 'um'; linha 2 -- O'Brien; delete from korva_ven.parametros");
    const QString colado = QStringLiteral(" Correção ção");
    const QString texto = digitado + colado;
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostraAba(editor.pgcParametros, editor.TbsCCeGeral);
        ui::TDBMemo* memo = editor.TbsCCeGeral->MemoCondicaoUsoCTE_CCE;
        memo->setFocus();
        // With everything selected the first key replaces the old text. The cursor then stands at
        // the end, where the second half is inserted.
        memo->selectAll();
        QTest::keyClicks(memo, digitado);
        memo->insertPlainText(colado);
        editor.B_Grava->click();
    });
    EXPECT_EQ(armazenado(2, "CTE_CCE_CONDICAO_USO").toString(), texto);
    // Compares only the sizes of the two results, not their contents.
    EXPECT_EQ(linha(1).size(), linha(2).size());
}

}  // namespace
}  // namespace transport_test
