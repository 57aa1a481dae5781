// The fleet-order categories of the "Viagem CTe Frota" tab through the
// editor and its category form: a row added, changed and removed; the
// company paired with itself or twice and a category that is not for own
// fleets refused; and what the company chosen for a new record, a new
// showing and the record's deletion do to the side lists.
#include "listasfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabpermissoes.h"
#include "transport/editor/tabviagemctefrota.h"
#include "transport/editor/tabviagemctefrotacategoria.h"

#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/messagebox.h"

#include <QLineEdit>

#include <set>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaViagemCTeFrota;
using transport::TF_ParametrosTransportadoraDetalheCategoriaFrota;

// The refusal test compares these texts whole, so a change of wording in the form breaks it even
// when the refusal itself still works.
const QString kEmpresaNaoLocalizada = QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique.");
const QString kCategoriaNaoLocalizada =
    QStringLiteral("ATENÇÃO! Categoria de Transporte não localizada. Por favor verifique.");

class ViagemCTeFrota : public ListasFixture {
protected:
    static AbaViagemCTeFrota& aba(TF_ParametroTransportadoraDetalhe& editor) { return *editor.tabParametrosPedidoFrota; }
    static TF_ParametrosTransportadoraDetalheCategoriaFrota& formulario(TF_ParametroTransportadoraDetalhe& editor)
    {
        return *aba(editor).F_ParametrosTransportadoraDetalheCategoriaFrota;
    }

    // Hides the fixture's function of the same name, so the call inside must be qualified with
    // ListasFixture. Without the qualifier the name would resolve to this three-argument version,
    // which does not take the form itself.
    static void noFormulario(TF_ParametroTransportadoraDetalhe& editor,
                             const std::function<void(TF_ParametrosTransportadoraDetalheCategoriaFrota&)>& passos,
                             const std::function<void()>& acao)
    {
        ListasFixture::noFormulario(formulario(editor), passos, acao);
    }

    // The stored pairs of a parameters company as "company:category", by company.
    static QStringList pares(int empresa)
    {
        // Sorting by company gives the rows a fixed order, so the tests can compare the whole
        // list. A row for company 5 with category 1 comes back as "5:1".
        return coluna(QStringLiteral("select codigo_empresa || ':' || id_categoria_cte from korva_ven.parametros_pedido_frotas"
                                     " where codigo_empresa_parametros = %1 order by codigo_empresa")
                          .arg(empresa));
    }

};

TEST_F(ViagemCTeFrota, ARowIsAddedChangedAndRemovedThroughItsForm)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // The tab has to be brought to the front first, since isVisible() below is false for a
        // grid on a page that is not shown.
        clicaAba(editor.pgcParametros, &aba(editor));
        ui::Grid* grade = editor.findChild<ui::Grid*>(QStringLiteral("cxGridViagemCTeFrota"));
        ASSERT_NE(grade, nullptr);
        EXPECT_TRUE(grade->isVisible());
        EXPECT_EQ(mostrados(grade, "CODIGO_EMPRESA"), (QStringList{"2", "3"}));

        // Lives outside the steps because the list is filled while the form is open and checked
        // after it has closed.
        QStringList oferecidos;
        noFormulario(
            editor,
            [&](TF_ParametrosTransportadoraDetalheCategoriaFrota& f) {
                EXPECT_EQ(f.windowTitle(), QStringLiteral("Parâmetros Transporte Detalhe Categoria Frota"));
                // The choice is arranged before the click, because mouseClick delivers the event
                // at once and the search has to find its answer waiting. The returned object tells
                // afterwards whether the search really ran.
                auto pesquisa = escolhe(QStringLiteral("Código"), 5, &oferecidos);
                QTest::mouseClick(f.btnEmpresa, Qt::LeftButton);
                ASSERT_TRUE(pesquisa->ran());
                reativa(f);
                EXPECT_EQ(f.txtEmpresa->text(), QStringLiteral("RODOSUL CARGAS SECAS LTDA"));
                // A widget has focus only in the active window, which is why the form is
                // reactivated after the search and before this check.
                EXPECT_TRUE(f.edtEmpresa->hasFocus());
                digita(f.edtCategoriaTransporte, QStringLiteral("1"));
                EXPECT_EQ(f.txtCategoriaTransporte->text(), QStringLiteral("CT-E NORMAL - CARGA FRACIONADA"));
                f.B_Grava->click();
            },
            [&] { botao(editor, "btnInserirParametroCteFrotaPropria")->click(); });
        // Neither the parameters company nor those it already pairs.
        EXPECT_EQ(oferecidos, (QStringList{"4", "5", "6"}));
        EXPECT_EQ(pares(1), (QStringList{"2:2", "3:5", "5:1"}));
        // The key is kept for the comparison after the change. The size is asserted before
        // chave[0] is read, as indexing an empty list is not allowed.
        const QStringList chave = coluna(QStringLiteral("select id_parametros_pedido_frotas from korva_ven.parametros_pedido_frotas"
                                                        " where codigo_empresa_parametros = 1 and codigo_empresa = 5"));
        ASSERT_EQ(chave.size(), 1);
        EXPECT_GE(chave[0].toInt(), 1000);
        EXPECT_EQ(mostrados(grade, "CODIGO_EMPRESA"), (QStringList{"2", "3", "5"}));

        // Changing a row offers its own company again and keeps its key.
        ASSERT_TRUE(aba(editor).Q_ParametrosPedidoFrota->locate(QStringLiteral("CODIGO_EMPRESA"), {5}));
        // Emptied so that the second check cannot pass on the companies left over from the first
        // search.
        oferecidos.clear();
        noFormulario(
            editor,
            [&](TF_ParametrosTransportadoraDetalheCategoriaFrota& f) {
                // This time the search is given -1 in place of a company, and the row keeps
                // company 5. Only the category typed afterwards changes, which turns "5:1" into
                // "5:2".
                auto cancela = escolhe(QStringLiteral("Código"), -1, &oferecidos);
                QTest::mouseClick(f.btnEmpresa, Qt::LeftButton);
                reativa(f);
                digita(f.edtCategoriaTransporte, QStringLiteral("2"));
                f.B_Grava->click();
            },
            [&] { emit grade->doubleClick(); });
        EXPECT_EQ(oferecidos, (QStringList{"4", "5", "6"}));
        EXPECT_EQ(pares(1), (QStringList{"2:2", "3:5", "5:2"}));
        // The same key as before shows that the stored row was updated, not deleted and inserted
        // anew.
        EXPECT_EQ(coluna(QStringLiteral("select id_parametros_pedido_frotas from korva_ven.parametros_pedido_frotas"
                                        " where codigo_empresa_parametros = 1 and codigo_empresa = 5")),
                  chave);

        // No keeps the row; Yes removes it.
        for (const int resposta : {ui::mrNo, ui::mrYes}) {
            ASSERT_TRUE(aba(editor).Q_ParametrosPedidoFrota->locate(QStringLiteral("CODIGO_EMPRESA"), {5}));
            // The answer must be in place before the click, which does not return until the
            // question has been dealt with.
            responde(resposta);
            botao(editor, "btnExcluirParametroCteFrotaPropria")->click();
        }
        EXPECT_EQ(pares(1), (QStringList{"2:2", "3:5"}));
        EXPECT_EQ(mostrados(grade, "CODIGO_EMPRESA"), (QStringList{"2", "3"}));
        editor.B_Sair->click();
    });
    EXPECT_TRUE(recorder.boxes.empty());
}

// What the user types, the messages it gets (each field's check may tell
// it again as the focus moves) and that nothing is stored: the parameters company itself, a company already paired, an
// unknown one, none; a category that generates an entity current account,
// one without receivables, none.
TEST_F(ViagemCTeFrota, SelfPairingDoublePairingAndForeignCategoriesAreRefused)
{
    const QString obrigatorioEmpresa =
        QStringLiteral("ATENÇÃO! É obrigatório informar o código da empresa. Por favor verifique.");
    const QString obrigatorioCategoria =
        QStringLiteral("ATENÇÃO! É obrigatório informar a categoria de transporte. Por favor verifique.");
    // Each case has one thing wrong. Company 5 with category 1 is accepted in the test above, so
    // the cases with category 1 can fail only on the company and those with company 5 only on the
    // category.
    const struct {
        const char* caso;
        const char* empresa;
        const char* categoria;
        // A set, so a message told twice counts once and the order of the messages does not
        // matter.
        std::set<QString> mensagens;
    } casos[] = {
        {"a própria empresa", "1", "1", {kEmpresaNaoLocalizada}},
        {"empresa já pareada", "2", "1", {kEmpresaNaoLocalizada}},
        {"empresa inexistente", "77", "1", {kEmpresaNaoLocalizada}},
        {"sem empresa", "", "1", {obrigatorioEmpresa}},
        {"categoria com conta corrente", "5", "3", {kCategoriaNaoLocalizada}},
        {"categoria sem contas a receber", "5", "4", {kCategoriaNaoLocalizada}},
        {"sem categoria", "5", "", {obrigatorioCategoria}},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, &aba(editor));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            // Boxes from the previous case would otherwise be counted among this one's messages.
            caixas.clear();
            noFormulario(
                editor,
                [&](TF_ParametrosTransportadoraDetalheCategoriaFrota& f) {
                    digita(f.edtEmpresa, QString::fromLatin1(c.empresa));
                    digita(f.edtCategoriaTransporte, QString::fromLatin1(c.categoria));
                    f.edtCategoriaTransporte->setFocus();
                    f.B_Grava->click();
                    // A refused save leaves the form open and the new row still in Insert, so
                    // nothing has been posted and the user could correct the field.
                    EXPECT_TRUE(f.isVisible());
                    EXPECT_EQ(aba(editor).Q_ParametrosPedidoFrota->state(), db::DataSetState::Insert);
                    // Answers the question that closing the form with a pending row raises. It is
                    // set only now, after the save attempt and its warnings.
                    responde(ui::mrNo);
                    f.B_Sair->click();
                },
                [&] { botao(editor, "btnInserirParametroCteFrotaPropria")->click(); });
            // At least the close question must be there, since pop_back on an empty container is
            // undefined. It is the last box because B_Sair is the last step.
            ASSERT_GE(caixas.size(), 1u);
            caixas.pop_back();  // the close question
            std::set<QString> textos;
            for (const auto& caixa : caixas) {
                textos.insert(caixa.text);
                EXPECT_EQ(caixa.kind, ui::MessageKind::Warning);
            }
            // Comparing the whole set also catches an extra message, such as a complaint about the
            // company in a case where only the category is wrong.
            EXPECT_EQ(textos, c.mensagens);
            // Checked in the table and in the grid, because a row dropped from one could still
            // linger in the other.
            EXPECT_EQ(pares(1), (QStringList{"2:2", "3:5"}));
            EXPECT_EQ(mostrados(aba(editor).cxGridViagemCTeFrota, "CODIGO_EMPRESA"), (QStringList{"2", "3"}));
        }
        editor.B_Sair->click();
    });
    EXPECT_TRUE(recorder.boxes.empty());
}

// A company chosen for a new record reloads the fleet list at once and
// nothing else; the other lists follow at the next showing.
TEST_F(ViagemCTeFrota, TheCompanyOfANewRecordReloadsOnlyTheFleetList)
{
    // Set before the editor opens, because the steps below leave through B_Sair with the new
    // record never saved.
    responde(ui::mrNo);
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            // The users tab is shown once while no company is chosen. Its lists being empty later
            // therefore means they were not reloaded, not that the tab was never opened.
            clicaAba(editor.pgcParametros, editor.tbsUsuarios);
            clicaAba(editor.pgcParametros, &aba(editor));
            EXPECT_TRUE(aba(editor).Q_ParametrosPedidoFrota->isEmpty());
            editor.DBLookupComboBox1->setFocus();
            // Home then Down reaches the second entry whatever was selected before. The assertion
            // on empresa() stops the test if the order of the companies changes.
            QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Home);
            QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Down);  // company 3
            ASSERT_EQ(editor.empresa(), 3);
            // The fleet tab stays in front throughout, so this row can only have come from the
            // change of company.
            EXPECT_EQ(mostrados(aba(editor).cxGridViagemCTeFrota, "CODIGO_EMPRESA"), QStringList{QStringLiteral("4")});
            EXPECT_TRUE(editor.tbsUsuarios->qryUsuario->consulta().isEmpty());
            EXPECT_TRUE(editor.tbsUsuarios->Q_UsuarioFechamentoViagem->consulta().isEmpty());
            editor.B_Sair->click();
        },
        [&] { lista->B_Novo->click(); });
    // The counterpart of the empty lists above: company 3 does have one row in each users list, so
    // their emptiness was a missing reload and not a lack of data.
    alteraEmpresa(*lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
        EXPECT_EQ(editor.tbsUsuarios->qryUsuario->consulta().recordCount(), 1);
        EXPECT_EQ(editor.tbsUsuarios->Q_UsuarioFechamentoViagem->consulta().recordCount(), 1);
        EXPECT_EQ(aba(editor).Q_ParametrosPedidoFrota->recordCount(), 1);
        editor.B_Sair->click();
    });
}

// Deleting a record from the list leaves its side lists in the database.
TEST_F(ViagemCTeFrota, DeletingTheRecordLeavesItsSideLists)
{
    // Each entry is a table name with its condition, ready to follow "select count(*) from " in
    // the loop below.
    const char* const listas[] = {
        "korva_ven.parametros_pedido_frotas where codigo_empresa_parametros = 5",
        "korva_fis.parametros_usuario_2via where codigo_empresa = 5",
        "korva_ven.parametros_usuario_fecham_via where codigo_empresa = 5",
    };
    // The deletion takes no company as argument and works on the current row of the main table, so
    // the locate decides what is deleted.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {5}));
    responde(ui::mrYes);
    lista->B_Exclui->click();
    // Confirms that the record itself is gone. Otherwise the side rows counted below would also
    // survive a deletion that never happened.
    EXPECT_TRUE(linha(5).empty());
    for (const char* l : listas)
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from ") + QString::fromLatin1(l)), QStringList{QStringLiteral("1")})
            << l;
}

}  // namespace
}  // namespace transport_test
