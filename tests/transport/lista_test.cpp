// The transport parameters list through the export: its grid and buttons,
// the second query, the display formats, the detail form it opens on a
// double click, and a delete.
#include "transportfixture.h"

#include "framework/dbgrid.h"
#include "platform/ui/gridcolumn.h"

#include <QTableView>

#include <vector>

namespace transport_test {
namespace {

using transport::TF_ParametrosTransportadora;

// Reads the rows by number instead of stepping with next(), in the order the query holds them, so
// the expected lists also check the sort order.
QStringList codigosListados(platform::db::Query& q)
{
    QStringList codigos;
    const int coluna = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).index();
    for (int r = 0; r < q.recordCount(); ++r)
        codigos << q.recordValue(r, coluna).toString();
    return codigos;
}

// The expected values rest on the fixture's five companies, coded 1 to 5; a company added to that
// data changes the counts here and in the delete test.
TEST_F(TransportFixture, TheListShowsThePermittedCompaniesAndTheSecondQueryTheFirstOne)
{
    TF_ParametrosTransportadora& lista = abreLista();

    EXPECT_EQ(lista.objectName(), QStringLiteral("F_ParametrosTransportadora"));
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Parâmetros de Transportes"));
    auto* grade = lista.findChild<framework::TDBGrid*>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grade, nullptr);
    // Fatal, because the loop below indexes exactly two columns.
    ASSERT_EQ(grade->columns().size(), 2u);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGO_EMPRESA", "Empresa", 52}, {"RAZAO_SOCIAL", "Razão Social ", 549}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(grade->columns()[i]->fieldName(), QString::fromLatin1(colunas[i].campo));
        EXPECT_EQ(grade->columns()[i]->caption(), QString::fromUtf8(colunas[i].titulo));
        EXPECT_EQ(grade->columns()[i]->width(), colunas[i].largura);
        // The mask keeps only the horizontal bits, so a vertical alignment flag in the same value
        // does not disturb the comparison.
        EXPECT_EQ(grade->columns()[i]->headerAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    EXPECT_TRUE(grade->readOnly());
    // The row count comes from the grid's model and the codes from the query, which together show
    // that the grid is connected to MainTable.
    EXPECT_EQ(grade->view()->model()->rowCount(), 5);
    EXPECT_EQ(codigosListados(*lista.MainTable), (QStringList{"1", "2", "3", "4", "5"}));
    for (auto* botao : {lista.B_Novo, lista.B_Altera, lista.B_Exclui, lista.B_Print})
        EXPECT_TRUE(botao->isEnabled()) << botao->objectName().toStdString();

    ASSERT_TRUE(lista.MainTable2->active());
    // The second query is bound to the company the list stands on after opening, which is the
    // first row, code 1.
    EXPECT_EQ(lista.MainTable2->paramByName(QStringLiteral("codigo_empresa")).value(), QVariant(1.0));
    EXPECT_EQ(lista.MainTable2->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);

    // Display formats after opening; IR1_ALIQUOTA has none.
    const struct {
        const char* campo;
        const char* formato;
    } formatos[] = {{"VALOR_MINIMO_BOLETO", "R$###,###,##0.00"}, {"CTE_ALIQUOTA_INSS", ",0.00"},
                    {"CTE_ALIQUOTA_CREDITO_PIS_PF", ",0.0000"}, {"PESO_MINIMO_BALANCAO", "###,###,##0"},
                    {"PESO_MEDIO_PALLET", "###,###,##0.000"},      {"DIAS_FECHAMENTO_AUT_PEDIDO", ",0"},
                    {"IR1_ALIQUOTA", ""}};
    // A field without a format must report an empty text, which is what the IR1_ALIQUOTA row
    // expects.
    for (const auto& f : formatos)
        EXPECT_EQ(lista.MainTable->fieldByName(QString::fromLatin1(f.campo)).displayFormat(), QString::fromLatin1(f.formato))
            << f.campo;
    EXPECT_TRUE(caixas.empty());
}

TEST_F(TransportFixture, WithoutAnyRecordTheListIsEmptyAndTheSecondQueryOpensForCompanyZero)
{
    // The rows go before the list is opened, so its first read already finds nothing.
    executa(QStringLiteral("DELETE FROM KORVA_VEN.PARAMETROS"));
    TF_ParametrosTransportadora& lista = abreLista();

    EXPECT_TRUE(lista.MainTable->isEmpty());
    // Adding is the one action that needs no current record.
    EXPECT_TRUE(lista.B_Novo->isEnabled());
    for (auto* botao : {lista.B_Altera, lista.B_Exclui, lista.B_Print})
        EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
    ASSERT_TRUE(lista.MainTable2->active());
    // With no row to take a code from, the parameter becomes 0. The query is still opened, so it
    // is active and merely empty.
    EXPECT_EQ(lista.MainTable2->paramByName(QStringLiteral("codigo_empresa")).value(), QVariant(0.0));
    EXPECT_TRUE(lista.MainTable2->isEmpty());
}

TEST_F(TransportFixture, ADoubleClickEditsTheCurrentCompanyInTheDetailForm)
{
    TF_ParametrosTransportadora& lista = abreLista();
    ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {3}));
    auto* grade = lista.findChild<framework::TDBGrid*>(QStringLiteral("DBGrid1"));
    QTableView* vista = grade->view();
    // recNo() counts from 1 and model rows from 0: company 3 is the third record and therefore row
    // 2. Column 1 is RAZAO_SOCIAL.
    const QModelIndex celula = vista->model()->index(lista.MainTable->recNo() - 1, 1);
    const QPoint ponto = vista->visualRect(celula).center();

    // The steps are handed over before the action that opens the form, because the form runs
    // inside that action.
    noDetalhe(
        lista,
        [&lista](framework::TF_DetailGrid5& detalhe) {
            EXPECT_EQ(detalhe.objectName(), QStringLiteral("F_ParametroTransportadoraDetalhe"));
            EXPECT_EQ(detalhe.windowTitle(), QStringLiteral("Detalhes de Transportes"));
            // The form works on the list's own query, not on a copy, so its edits and its state
            // are those of the list.
            EXPECT_EQ(detalhe.MainTable, lista.MainTable.get());
            EXPECT_EQ(lista.MainTable->state(), platform::db::DataSetState::Edit);
            EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 3);
            detalhe.B_Sair->click();  // nothing changed: no question
        },
        [&] {
            // An item view accepts a double click only on the cell that was pressed before it, so
            // a single click goes first. Both go to the viewport, whose coordinates visualRect()
            // uses.
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, ponto);
        });
    EXPECT_EQ(lista.MainTable->state(), platform::db::DataSetState::Browse);
    EXPECT_TRUE(caixas.empty());
}

// A list opened only to look makes no editor; the first change makes it and
// every later one gets the same instance.
TEST_F(TransportFixture, TheEditorIsMadeOnTheFirstChangeAndServesEveryOneAfter)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // The member that owns the editor is still null after the list has opened.
    EXPECT_FALSE(lista.F_ParametroTransportadoraDetalhe);

    std::vector<framework::TF_DetailGrid5*> mostrados;
    for (int vez = 0; vez < 2; ++vez)
        noDetalhe(
            lista,
            [&mostrados](framework::TF_DetailGrid5& detalhe) {
                mostrados.push_back(&detalhe);
                detalhe.B_Sair->click();
            },
            [&lista] { lista.B_Altera->click(); });
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_EQ(mostrados[0], mostrados[1]);
    // Equal addresses alone could come from a form destroyed and made again in the same place;
    // this ties them to the instance the list still holds.
    EXPECT_EQ(mostrados[0], lista.F_ParametroTransportadoraDetalhe.get());
}

TEST_F(TransportFixture, DeletingAsksFirstAndRemovesTheWholeRow)
{
    TF_ParametrosTransportadora& lista = abreLista();
    ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {5}));

    // The answer is set before the click, since the question is asked and answered within it.
    responde(platform::ui::mrNo);
    lista.B_Exclui->click();
    EXPECT_FALSE(linha(5).empty());

    responde(platform::ui::mrYes);
    lista.B_Exclui->click();

    // One question for each click, the refused one included.
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(linha(5).empty());
    EXPECT_EQ(codigosListados(*lista.MainTable), (QStringList{"1", "2", "3", "4"}));
    // The neighbouring row is still stored, so the delete was limited to company 5.
    EXPECT_FALSE(linha(4).empty());
}

}  // namespace
}  // namespace transport_test
