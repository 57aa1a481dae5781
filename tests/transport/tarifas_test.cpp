// The withdrawal and transfer fees at the bottom of the CT-e tab's
// "Financeiro" page: the banded grid, its three buttons and the sub-detail
// form that stores one bank's fees at once (demo data: company 1 pays fees
// at banks 1 and 237, company 4 at bank 756).
#include "abasfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabcte.h"
#include "transport/editor/tabcte_tarifas.h"
#include "transport/editor/tabcte_tarifasdetalhe.h"

#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/speedbutton.h"

#include <QRegularExpression>
#include <QTableView>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::QuadroTarifasSaque;
using transport::TF_ParametrosTransportadoraDetalheTarifas;

class Tarifas : public AbasFixture {
protected:
    QuadroTarifasSaque& abre(TF_ParametroTransportadoraDetalhe& editor)
    {
        editor.tabCTe->pgcCTe->setCurrentWidget(editor.tabCTe->tabFinanceiroCTe);
        return *editor.tabCTe->Tarifas;
    }

    // The stored fees of a company, one "bank:qty/value:qty/value" per row, by bank.
    QStringList armazenadas(int empresa)
    {
        return armazenados(QStringLiteral("select codigo_banco || ':' || quantidade_saque || '/' || valor_saque || ':' || "
                                          "quantidade_transferencia || '/' || valor_transferencia x "
                                          "from korva_fis.tarifa_saque_transferencia where codigo_empresa = %1 "
                                          "order by codigo_banco")
                               .arg(empresa),
                           "X");
    }

    static QString celula(const ui::Grid& grade, int linha, const char* campo)
    {
        const int coluna = static_cast<int>(
            std::find(grade.columns().begin(), grade.columns().end(), grade.columnByField(QString::fromLatin1(campo))) -
            grade.columns().begin());
        return grade.view()->model()->index(linha, coluna).data().toString();
    }
};

// The grid under its bands, with the values grouped and with two decimals;
// a fee whose bank does not exist is listed with no name.
TEST_F(Tarifas, TheGridShowsTheCompanysFeesUnderTheirBands)
{
    alteraEmpresa(*lista, 4, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QuadroTarifasSaque& quadro = abre(editor);
        EXPECT_TRUE(quadro.isVisible());
        EXPECT_EQ(quadro.title(), QStringLiteral("Tarifas de Saque e Transferência"));
        const ui::Grid& grade = *quadro.cxGridTarifas;
        ASSERT_EQ(grade.bands().size(), 3u);
        EXPECT_EQ(grade.bands()[1]->caption(), QStringLiteral("Saque"));
        EXPECT_EQ(grade.bands()[2]->caption(), QStringLiteral("Transferência"));
        ASSERT_EQ(grade.view()->model()->rowCount(), 1);
        EXPECT_EQ(celula(grade, 0, "NOME"), QStringLiteral("BANCO COOPERATIVO SICOOB S.A."));
        // Grouped thousands and two decimals, with the session's separators.
        const QRegularExpression agrupado(QStringLiteral("^1([.,])200([.,])00$"));
        EXPECT_TRUE(agrupado.match(celula(grade, 0, "QUANTIDADE_SAQUE")).hasMatch()) << celula(grade, 0, "QUANTIDADE_SAQUE").toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^1[.,]250[.,]75$")).match(celula(grade, 0, "VALOR_SAQUE")).hasMatch());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^3[.,]20$")).match(celula(grade, 0, "VALOR_TRANSFERENCIA")).hasMatch());
        editor.B_Sair->click();
    });
    alteraEmpresa(*lista, 5, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QuadroTarifasSaque& quadro = abre(editor);
        ASSERT_EQ(quadro.cxGridTarifas->view()->model()->rowCount(), 1);
        EXPECT_EQ(celula(*quadro.cxGridTarifas, 0, "CODIGO_BANCO"), QStringLiteral("999"));
        EXPECT_EQ(celula(*quadro.cxGridTarifas, 0, "NOME"), QString());
        editor.B_Sair->click();
    });
}

// Including: the search lists only banks without a fee of the company; the
// row is stored at once with the next identifier and the company; altering
// keeps the bank locked and the stored identifier; deleting asks first.
TEST_F(Tarifas, AFeeIsIncludedAlteredAndDeletedRowByRow)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QuadroTarifasSaque& quadro = abre(editor);
        TF_ParametrosTransportadoraDetalheTarifas& form = quadro.F_ParametrosTransportadoraDetalheTarifas();
        noFormulario(
            &form,
            [&] {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Tarifas Saque e Transferência"));
                EXPECT_TRUE(form.banco->edicao->isEnabled());
                auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
                    QStringList codigos;
                    for (int r = 0; r < pesquisa.Query.recordCount(); ++r)
                        codigos << pesquisa.Query.recordValue(r, 1).toString();
                    codigos.sort();
                    EXPECT_EQ(codigos, (QStringList{"104", "33", "341", "748", "756"}));
                    ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Código"), {341}));
                    pesquisa.B_OK->click();
                });
                QTest::keyClick(form.banco->edicao, Qt::Key_F3);
                ASSERT_TRUE(escolha->ran());
                reativa(form);
                EXPECT_EQ(form.banco->descricao->text(), QStringLiteral("ITAU UNIBANCO S.A."));
                digitaESai(form.DBEdit1, QStringLiteral("3"));
                digitaESai(form.DBEdit2, QStringLiteral("4,5"));
                digitaESai(form.DBEdit3, QStringLiteral("6"));
                digitaESai(form.DBEdit4, QStringLiteral("7,25"));
                form.B_Grava->click();
            },
            [&] { quadro.botoesTarifas->botaoInclui->click(); });
        EXPECT_EQ(armazenadas(1), (QStringList{"1:4/2.5:10/0", "237:2/3.9:5/8.5", "341:3/4.5:6/7.25"}));
        EXPECT_EQ(quadro.Q_TarifaSaque->recordCount(), 3);

        ASSERT_TRUE(quadro.Q_TarifaSaque->locate(QStringLiteral("CODIGO_BANCO"), {237}));
        noFormulario(
            &form,
            [&] {
                EXPECT_FALSE(form.banco->edicao->isEnabled());
                EXPECT_FALSE(form.banco->botao->isEnabled());
                digitaESai(form.DBEdit4, QStringLiteral("9"));
                form.B_Grava->click();
            },
            [&] { emit quadro.cxGridTarifas->doubleClick(); });
        EXPECT_EQ(armazenados(QStringLiteral("select id_tarifa_saque_transferencia || '/' || valor_transferencia x from "
                                             "korva_fis.tarifa_saque_transferencia where codigo_banco = 237"),
                              "X"),
                  QStringList{"2/9"});

        ASSERT_TRUE(quadro.Q_TarifaSaque->locate(QStringLiteral("CODIGO_BANCO"), {1}));
        responde(ui::mrNo);
        quadro.botoesTarifas->botaoExclui->click();
        EXPECT_EQ(armazenadas(1).size(), 3);
        ASSERT_TRUE(quadro.Q_TarifaSaque->locate(QStringLiteral("CODIGO_BANCO"), {1}));
        responde(ui::mrYes);
        quadro.botoesTarifas->botaoExclui->click();
        editor.B_Sair->click();
    });
    EXPECT_EQ(armazenadas(1), (QStringList{"237:2/3.9:5/9", "341:3/4.5:6/7.25"}));
    EXPECT_EQ(armazenados(QStringLiteral("select id_tarifa_saque_transferencia x from korva_fis.tarifa_saque_transferencia "
                                         "where codigo_banco = 341 and codigo_empresa = 1"),
                          "X"),
              QStringList{"1000"});
}

// A bank typed by hand is taken as typed: one that does not exist stays
// without a name and without a message; one that has a fee already too.
TEST_F(Tarifas, ABankTypedByHandIsTakenAsTyped)
{
    const struct {
        const char* banco;
        const char* nome;
    } casos[] = {{"999", ""}, {"237", "BANCO BRADESCO S.A."}};
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QuadroTarifasSaque& quadro = abre(editor);
        TF_ParametrosTransportadoraDetalheTarifas& form = quadro.F_ParametrosTransportadoraDetalheTarifas();
        for (const auto& c : casos)
            noFormulario(
                &form,
                [&] {
                    digitaESai(form.banco->edicao, QString::fromLatin1(c.banco));
                    EXPECT_EQ(form.banco->descricao->text(), QString::fromUtf8(c.nome)) << c.banco;
                    form.B_Grava->click();
                },
                [&] { quadro.botoesTarifas->botaoInclui->click(); });
        editor.B_Sair->click();
    });
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(armazenadas(1), (QStringList{"1:4/2.5:10/0", "237:2/3.9:5/8.5", "237:/:/", "999:/:/"}));
}

// A fee the database refuses (no bank) reaches the error dialog, which
// names the fault; nothing
// is stored, and the list is read again all the same.
TEST_F(Tarifas, AFeeTheDatabaseRefusesStoresNothing)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QuadroTarifasSaque& quadro = abre(editor);
        TF_ParametrosTransportadoraDetalheTarifas& form = quadro.F_ParametrosTransportadoraDetalheTarifas();
        noFormulario(
            &form,
            [&] {
                digitaESai(form.DBEdit2, QStringLiteral("10"));
                form.B_Grava->click();
                EXPECT_TRUE(form.isVisible());
                responde(ui::mrNo);
                form.B_Sair->click();
            },
            [&] { quadro.botoesTarifas->botaoInclui->click(); });
        EXPECT_EQ(quadro.Q_TarifaSaque->recordCount(), 2);
        editor.B_Sair->click();
    });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.startsWith(QStringLiteral("Campo obrigatório não informado.")))
        << recorder.boxes[0].text.toStdString();
    EXPECT_EQ(armazenadas(1).size(), 2);
}

// A new record's company is chosen after the editor opened; the fee
// included then is stored for that company and listed in the grid, so it is
// not typed in a second time.
TEST_F(Tarifas, AFeeOfANewRecordIsListedUnderTheChosenCompany)
{
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor);  // company 6, which has no record yet
            preenche(*lista->MainTable, kNovoValido);
            QuadroTarifasSaque& quadro = abre(editor);
            TF_ParametrosTransportadoraDetalheTarifas& form = quadro.F_ParametrosTransportadoraDetalheTarifas();
            noFormulario(
                &form,
                [&] {
                    digitaESai(form.banco->edicao, QStringLiteral("341"));
                    digitaESai(form.DBEdit2, QStringLiteral("4,5"));
                    form.B_Grava->click();
                },
                [&] { quadro.botoesTarifas->botaoInclui->click(); });
            ASSERT_EQ(quadro.Q_TarifaSaque->recordCount(), 1);
            EXPECT_EQ(celula(*quadro.cxGridTarifas, 0, "CODIGO_BANCO"), QStringLiteral("341"));
            editor.B_Sair->click();
        },
        [&] { lista->B_Novo->click(); });
    EXPECT_EQ(armazenadas(6), QStringList{"341:/4.5:/"});
}

}  // namespace
}  // namespace transport_test
