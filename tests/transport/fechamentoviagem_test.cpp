// The "Fechamento Viagem" tab through the editor: the expense accounts and
// their form, with the account checks (analytic, active, of the company or
// its head office); the commission-deductible accounts and the allowed
// users, written at once; the deduction switch; the commission base.
#include "listasfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabfechamentoviagem.h"
#include "transport/editor/tabfechamentoviagemcontadespesa.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/messagebox.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaFechamentoViagem;
using transport::ListaImediata;
using transport::TF_ParametrosTransportadoraDetalheContaDespesa;

// The database's message for an empty required field, compared whole when an account is refused.
const QString kCampoObrigatorio =
    QStringLiteral("Campo obrigatório não informado. Preencha todos os campos obrigatórios e tente novamente.");

// Drives the tab through real clicks and keys, then reads the tables directly, because most of its
// lists are written at once and not by the editor's "Grava". A typical test opens the editor on a
// company, goes to the tab, runs steps in the expense form through noFormulario or in the lookup
// through escolhe, and compares the stored rows with what the grid shows.
class FechamentoViagem : public ListasFixture {
protected:
    static AbaFechamentoViagem& aba(TF_ParametroTransportadoraDetalhe& editor) { return *editor.tabFechamentoViagem; }

    // Ties the inherited helper to the expense form. It has the same name and so hides the
    // inherited one, which is why the call inside is qualified. The steps must close the form, or
    // the action that opened it does not return.
    static void noFormulario(TF_ParametroTransportadoraDetalhe& editor,
                             const std::function<void(TF_ParametrosTransportadoraDetalheContaDespesa&)>& passos,
                             const std::function<void()>& acao)
    {
        ListasFixture::noFormulario(*aba(editor).F_ParametrosTransportadoraDetalheContaDespesa, passos, acao);
    }

    // The stored expense accounts of a company as "account key:type".
    static QStringList despesas(int empresa)
    {
        // The stored key is not the account number a user types: 310104 is stored as 16, so that
        // account with type 1 reads "16:1".
        return coluna(QStringLiteral("select codigo_conta_contabil || ':' || tipo_despesa from korva_ven.parametro_conta_despesa"
                                     " where codigo_empresa = %1 order by codigo_conta_contabil")
                          .arg(empresa));
    }

};

TEST_F(FechamentoViagem, AnExpenseAccountIsAddedChangedAndRemoved)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, &aba(editor));
        ui::Grid* grade = aba(editor).cxGridContasDespesa;
        EXPECT_EQ(mostrados(grade, "CONTA"), (QStringList{"310101", "310102", "310103"}));
        // Type names shown for the stored codes 0, 2 and 1 of accounts 13, 14 and 15.
        EXPECT_EQ(mostrados(grade, "TIPO_DESPESA"), (QStringList{"OUTROS", "PEDAGIOS", "DESCARGAS"}));

        noFormulario(
            editor,
            [&](TF_ParametrosTransportadoraDetalheContaDespesa& f) {
                digita(f.edtConta, QStringLiteral("310104"));
                EXPECT_EQ(f.txtContaDesc->text(), QStringLiteral("DIARIAS DE MOTORISTAS"));
                f.cmbTipoDespesas->setFocus();
                // Home goes to the first type and Down to the second, DESCARGAS, which is stored
                // as 1.
                QTest::keyClick(f.cmbTipoDespesas, Qt::Key_Home);
                QTest::keyClick(f.cmbTipoDespesas, Qt::Key_Down);
                EXPECT_EQ(f.cmbTipoDespesas->currentText(), QStringLiteral("DESCARGAS"));
                f.B_Grava->click();
            },
            [&] { botao(editor, "B_IncluirContaContabilDespesa")->click(); });
        EXPECT_EQ(despesas(1), (QStringList{"13:0", "14:2", "15:1", "16:1"}));
        const QString chave = QStringLiteral("select id_parametro_conta_despesa from korva_ven.parametro_conta_despesa"
                                             " where codigo_empresa = 1 and codigo_conta_contabil = %1");
        // Kept for the rest of the test: each later change to this row must leave the same key
        // behind.
        const QStringList nova = coluna(chave.arg(16));
        ASSERT_EQ(nova.size(), 1);
        // Only a lower bound is checked, so the test does not depend on how many keys were handed
        // out before it.
        EXPECT_GE(nova[0].toInt(), 1000);

        // Another account in the form keeps the row's key.
        ASSERT_TRUE(aba(editor).Q_ContasDespesa->locate(QStringLiteral("CODIGO_CONTA_CONTABIL"), {16}));
        noFormulario(
            editor,
            [&](TF_ParametrosTransportadoraDetalheContaDespesa& f) {
                // The form opened by double click must start from the current row, with the
                // description already found for the stored account.
                EXPECT_EQ(f.edtConta->text(), QStringLiteral("310104"));
                EXPECT_EQ(f.txtContaDesc->text(), QStringLiteral("DIARIAS DE MOTORISTAS"));
                digita(f.edtConta, QStringLiteral("310105"));
                f.B_Grava->click();
            },
            [&] { emit grade->doubleClick(); });
        // 17 takes the place of 16 instead of joining it, so the row was updated and no second one
        // was inserted. The unchanged key on the next line confirms it.
        EXPECT_EQ(despesas(1), (QStringList{"13:0", "14:2", "15:1", "17:1"}));
        EXPECT_EQ(coluna(chave.arg(17)), nova);

        // The type changed in the grid is written when the row is left.
        QAbstractItemModel* modelo = grade->view()->model();
        // The row is found by the account it shows, so the test does not rely on the order of the
        // grid.
        const int linha = static_cast<int>(mostrados(grade, "CONTA").indexOf(QStringLiteral("310105")));
        ASSERT_GE(linha, 0);
        grade->view()->setCurrentIndex(modelo->index(linha, 0));
        ASSERT_TRUE(modelo->setData(modelo->index(linha, indiceColuna(grade, "TIPO_DESPESA")), 2, Qt::EditRole));
        // The edit is still pending here. Rows come ordered by account key and 17 is the highest,
        // so last() is the edited row.
        EXPECT_EQ(despesas(1).last(), QStringLiteral("17:1"));
        // Moving to any other row posts the change. Row 0 will do, unless it is the edited one,
        // and then row 1 is used.
        grade->view()->setCurrentIndex(modelo->index(linha == 0 ? 1 : 0, 0));
        EXPECT_EQ(despesas(1).last(), QStringLiteral("17:2"));
        EXPECT_EQ(coluna(chave.arg(17)), nova);

        ASSERT_TRUE(aba(editor).Q_ContasDespesa->locate(QStringLiteral("CODIGO_CONTA_CONTABIL"), {17}));
        // Answers the confirmation that stands between the delete button and the removal.
        responde(ui::mrYes);
        botao(editor, "B_ExcluirContaContabilDespesa")->click();
        EXPECT_EQ(despesas(1), (QStringList{"13:0", "14:2", "15:1"}));
        EXPECT_EQ(mostrados(grade, "CONTA"), (QStringList{"310101", "310102", "310103"}));
        editor.B_Sair->click();
    });
    // Covers the whole session: adding, changing, editing in the grid and removing must not raise
    // a single message here.
    EXPECT_TRUE(recorder.boxes.empty());
}

// The account typed for a company: found among the active analytic
// accounts of the company or of its head office, or left empty and the
// row refused by the database with its message.
TEST_F(FechamentoViagem, OnlyActiveAnalyticAccountsOfTheCompanyOrItsHeadOfficeAreAccepted)
{
    // The same number, 310106, belongs to two charts of accounts: key 18 for company 1 and its
    // branch 2, key 118 for company 3 and its branch 4. The key thus tells which company's account
    // was found.
    const struct {
        const char* caso;
        int empresa;
        const char* conta;
        int chave;  // 0: refused
    } casos[] = {
        {"analítica ativa", 1, "310106", 18},
        {"com contas filhas", 1, "3101", 0},
        {"inativa", 1, "310107", 0},
        {"inexistente", 1, "999999", 0},
        {"da própria empresa, não de outra", 3, "310106", 118},
        {"da matriz, para a filial", 2, "310106", 18},
        {"da matriz 3, para a filial 4", 4, "310106", 118},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        caixas.clear();
        recorder.boxes.clear();
        // Read again for each case because accepted rows stay stored: the later cases of company 1
        // start with account 18 already in its list.
        const QStringList antes = despesas(c.empresa);
        alteraEmpresa(*lista, c.empresa, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, &aba(editor));
            noFormulario(
                editor,
                [&](TF_ParametrosTransportadoraDetalheContaDespesa& f) {
                    digita(f.edtConta, QString::fromLatin1(c.conta));
                    // Looked at before saving: the key is put in the row as soon as the field is
                    // left. A refused account leaves the field empty, which reads as 0.
                    EXPECT_EQ(aba(editor).Q_ContasDespesa->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asInteger(),
                              c.chave);
                    f.B_Grava->click();
                    // A refused row keeps the form open, so it has to be left with "No". An
                    // accepted one has already closed it.
                    if (f.isVisible()) {
                        responde(ui::mrNo);
                        f.B_Sair->click();
                    }
                },
                [&] { botao(editor, "B_IncluirContaContabilDespesa")->click(); });
            editor.B_Sair->click();
        });
        QStringList depois = antes;
        if (c.chave) {
            // No expense type is chosen in the form, so nothing follows the colon: key 18 gives
            // "18:".
            depois << QStringLiteral("%1:").arg(c.chave);
            depois.sort();
            EXPECT_TRUE(recorder.boxes.empty());
        } else {
            // One message only, and it comes from saving. Looking up an account that may not be
            // used just leaves the field empty.
            ASSERT_EQ(recorder.boxes.size(), 1u);
            EXPECT_EQ(recorder.boxes[0].text, kCampoObrigatorio);
        }
        EXPECT_EQ(despesas(c.empresa), depois);
    }
}

// The expense form's lookup and the deductible accounts' lookup offer only
// active analytic accounts of the company (or its head office), the latter
// without those already listed; a chosen account is stored at once.
TEST_F(FechamentoViagem, TheAccountLookupsOfferOnlyWhatTheyMayTake)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, &aba(editor));
        // Every account that may be used from company 1. The parent 3101 and the inactive 310107,
        // both refused when typed in the test above, are not among them.
        const QStringList analiticas{"110101", "110102", "110201", "110203", "310101",
                                     "310102", "310103", "310104", "310105", "310106"};
        QStringList oferecidos;
        noFormulario(
            editor,
            [&](TF_ParametrosTransportadoraDetalheContaDespesa& f) {
                // The answer to the lookup is prepared before the button is clicked. It picks
                // 310102 and copies the accounts on offer into oferecidos.
                auto pesquisa = escolhe(QStringLiteral("Conta"), 310102, &oferecidos);
                QTest::mouseClick(f.btnConta, Qt::LeftButton);
                ASSERT_TRUE(pesquisa->ran());
                reativa(f);
                EXPECT_EQ(f.txtContaDesc->text(), QStringLiteral("PEDAGIOS"));
                // The choice was only a trial, so the form is left without saving and the expense
                // list stays as it was.
                responde(ui::mrNo);
                f.B_Sair->click();
            },
            [&] { botao(editor, "B_IncluirContaContabilDespesa")->click(); });
        // Accounts that already are expenses of the company, such as 310101, are still offered
        // here. Only the deductible list leaves out its own.
        EXPECT_EQ(oferecidos, analiticas);

        ListaImediata& dedutiveis = *aba(editor).Q_ContaDedutivaComissao;
        oferecidos.clear();
        {
            auto pesquisa = escolhe(QStringLiteral("Conta"), 310105, &oferecidos);
            botao(editor, "SpeedButton2")->click();
            ASSERT_TRUE(pesquisa->ran());
        }
        reativa(editor);
        // The expected offer is the full list less what is already deductible: ten accounts minus
        // two leaves eight.
        QStringList semListadas = analiticas;
        semListadas.removeAll(QStringLiteral("310104"));  // 16 and 18 are listed
        semListadas.removeAll(QStringLiteral("310106"));
        EXPECT_EQ(oferecidos, semListadas);
        // Account 17, shown as 310105, is in the table although the editor's "Grava" was never
        // clicked.
        EXPECT_EQ(coluna(QStringLiteral("select codigo_conta_contabil from korva_ven.contas_deducao_automatica_com"
                                        " where codigo_empresa = 1 order by 1")),
                  (QStringList{"16", "17", "18"}));
        QStringList descricoes = mostrados(dedutiveis.grade, "DESCRICAO");
        descricoes.sort();
        EXPECT_EQ(descricoes, (QStringList{"DIARIAS DE MOTORISTAS", "MULTAS DE TRANSITO", "SEGUROS DE CARGA"}));

        // The grid's query is searched by the account number, while the table checked below holds
        // the key: 310105 here is 17 there.
        ASSERT_TRUE(dedutiveis.consulta().locate(QStringLiteral("CONTA"), {310105}));
        responde(ui::mrYes);
        botao(editor, "SpeedButton3")->click();
        EXPECT_EQ(coluna(QStringLiteral("select codigo_conta_contabil from korva_ven.contas_deducao_automatica_com"
                                        " where codigo_empresa = 1 order by 1")),
                  (QStringList{"16", "18"}));
        editor.B_Sair->click();
    });
}

// The allowed users: no active-entity check; written at once, removed at once.
TEST_F(FechamentoViagem, AllowedUsersAreAddedAndRemovedAtOnce)
{
    const QString usuarios = QStringLiteral("select usuario from korva_ven.usuario_deducao_automatica"
                                            " where codigo_empresa = 1 order by usuario");
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, &aba(editor));
        // The users are on the second inner page, which must be in front before its buttons are
        // used.
        clicaAba(aba(editor).PgcContaContabeisUsuario, aba(editor).TbSPermissaoUsuario);
        QStringList oferecidos;
        {
            auto pesquisa = escolhe(QStringLiteral("Usuário"), QStringLiteral("RLIMA"), &oferecidos);
            botao(editor, "B_IncluirUsuario")->click();
            ASSERT_TRUE(pesquisa->ran());
        }
        reativa(editor);
        oferecidos.sort();
        // ACOSTA and JSILVA are already allowed, so the lookup leaves them out. Sorting first
        // keeps the order of the offer out of the comparison.
        EXPECT_EQ(oferecidos, (QStringList{"FSOUZA", "MOLIVEIRA", "RLIMA"}));
        EXPECT_EQ(coluna(usuarios), (QStringList{"ACOSTA", "JSILVA", "RLIMA"}));
        const QStringList chave = coluna(QStringLiteral("select id_usuario_deducao_automatica from"
                                                        " korva_ven.usuario_deducao_automatica where usuario = 'RLIMA'"));
        ASSERT_EQ(chave.size(), 1);
        EXPECT_GE(chave[0].toInt(), 1000);

        ListaImediata& permitidos = *aba(editor).Q_PermissaoUsuario;
        // The delete button acts on the current row, so the user to remove is made current first.
        ASSERT_TRUE(permitidos.consulta().locate(QStringLiteral("USUARIO"), {QStringLiteral("JSILVA")}));
        responde(ui::mrYes);
        botao(editor, "B_ExcluirUsuario")->click();
        EXPECT_EQ(coluna(usuarios), (QStringList{"ACOSTA", "RLIMA"}));
        // The grid must follow the table without the editor being opened again.
        EXPECT_EQ(mostrados(permitidos.grade, "USUARIO").size(), 2);
        editor.B_Sair->click();
    });
}

// With the deduction off both inner pages are disabled but show their
// rows and can still be switched; ticking the switch enables them at once.
TEST_F(FechamentoViagem, TheDeductionSwitchEnablesTheBottomArea)
{
    // Company 3 is used because its deduction is off and both of its lists have a row to show.
    alteraEmpresa(*lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaFechamentoViagem& a = aba(editor);
        clicaAba(editor.pgcParametros, &a);
        EXPECT_EQ(a.PgcContaContabeisUsuario->currentWidget(), a.TbSControleComissao);
        const struct {
            ListaImediata* lista;
            const char* campo;
            const char* mostrado;
        } listas[] = {{a.Q_ContaDedutivaComissao, "CONTA", "310106"}, {a.Q_PermissaoUsuario, "USUARIO", "MOLIVEIRA"}};
        // Disabled must not mean empty: each grid refuses input but still shows its one row.
        for (const auto& l : listas) {
            EXPECT_FALSE(l.lista->grade->isEnabled());
            EXPECT_FALSE(l.lista->botaoInclui->isEnabled());
            EXPECT_FALSE(l.lista->botaoExclui->isEnabled());
            EXPECT_EQ(mostrados(l.lista->grade, l.campo), QStringList{QString::fromLatin1(l.mostrado)});
        }
        // The tab bar stays enabled apart from the pages, so a user can still look at both lists.
        EXPECT_TRUE(a.PgcContaContabeisUsuario->tabBar()->isEnabled());
        EXPECT_TRUE(a.DBCkBComissoaMotorista->isEnabled());

        // The click goes six pixels from the left edge, on the box itself, since the middle of a
        // wide check box may lie beyond its text and do nothing.
        QTest::mouseClick(a.DBCkBComissoaMotorista, Qt::LeftButton, {}, QPoint(6, a.DBCkBComissoaMotorista->height() / 2));
        // Only the open record has changed. The lists must react to that at once, before anything
        // is saved.
        EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("ATIVAR_DEDUCAO_COMISSAO")).asString(), QStringLiteral("1"));
        for (const auto& l : listas) {
            EXPECT_TRUE(l.lista->grade->isEnabled());
            EXPECT_TRUE(l.lista->botaoInclui->isEnabled());
        }
        // Drops the pending switch, so that leaving has no change to ask about and company 3 keeps
        // its stored setting.
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

TEST_F(FechamentoViagem, TheCommissionBaseIsStoredAsItsCode)
{
    // The order matters: the first case stores FR, so the second has to change it back to FA and
    // cannot pass on a value that was there already.
    const struct {
        int item;
        const char* codigo;
    } casos[] = {{1, "FR"}, {0, "FA"}};
    for (const auto& c : casos) {
        alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, &aba(editor));
            const QList<QRadioButton*> itens = aba(editor).rdgBaseCalculoComissao->findChildren<QRadioButton*>();
            // The buttons are picked by position, so a third choice in the group would need new
            // cases and not just a new count.
            ASSERT_EQ(itens.size(), 2);
            QTest::mouseClick(itens[c.item], Qt::LeftButton, {}, QPoint(6, itens[c.item]->height() / 2));
            editor.B_Grava->click();
        });
        // Read from the stored row after the editor has saved and closed, so it is the code in the
        // table that counts and not the button shown.
        EXPECT_EQ(armazenado(1, "BASE_CALCULO_COMISSAO").toString(), QString::fromLatin1(c.codigo));
    }
}

}  // namespace
}  // namespace transport_test
