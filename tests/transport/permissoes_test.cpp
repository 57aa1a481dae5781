// The user permission lists of the "Permissões" tab through the editor over
// company 1 of the demo data: every list adds, changes and removes a row at
// once, offers only the users it may take, refuses inactive users where it
// checks them, and follows the switches of the record.
#include "listasfixture.h"

#include "transport/editor/tabpermissoes.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"

#include <QAction>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaPermissoes;
using transport::ListaImediata;

// Passed to escolhe by every test that picks a user in the lookup.
const QString kUsuario = QStringLiteral("Usuário");

// The lists write straight to their tables, so the tests compare three views: the table through
// usuarios and coluna, the grid through mostrados, and the list's own dataset through consulta().
// Lookups and answers are prepared before the click that needs them.
class Permissoes : public ListasFixture {
protected:
    static AbaPermissoes& aba(TF_ParametroTransportadoraDetalhe& editor) { return *editor.tbsUsuarios; }

    // The pages are nested, so the outer tab is clicked before the inner one on PageControl2.
    static void mostra(TF_ParametroTransportadoraDetalhe& editor, QWidget* pagina)
    {
        clicaAba(editor.pgcParametros, editor.tbsUsuarios);
        clicaAba(aba(editor).PageControl2, pagina);
    }

    // Asks the database, not the grid, and sorts by user so that results compare directly with a
    // sorted expectation. The table name goes into the statement as text, so it has to be a fixed
    // name from the test. For company 1 the statement ends in "where codigo_empresa = 1 order by
    // usuario".
    static QStringList usuarios(const char* tabela, int empresa)
    {
        return coluna(QStringLiteral("select usuario from %1 where codigo_empresa = %2 order by usuario")
                          .arg(QString::fromLatin1(tabela))
                          .arg(empresa));
    }

};

// One row per list: its page, buttons and grid, the users its lookup offers
// company 1, the one added, its flags with their defaults and one to tick.
struct CasoLista {
    // Only labels a failure, through SCOPED_TRACE.
    const char* lista;
    // A pointer to member, because the table is built before any editor exists. It is resolved
    // against the open editor with aba(editor).*c.pagina; consulta works the same way.
    QWidget* AbaPermissoes::*pagina;
    ListaImediata* AbaPermissoes::*consulta;
    // The buttons and the grid are found by object name, so these strings must match the names set
    // on the widgets.
    const char* inclui;
    const char* exclui;
    const char* grade;
    const char* tabela;
    // Key column of the table. It is read after the insertion and again after the tick, to see
    // that the row is still the same one.
    const char* chave;
    // The complete set the lookup must offer, in alphabetical order, since the list gathered from
    // the lookup is sorted before the two are compared.
    std::vector<const char*> oferecidos;
    // Must be one of oferecidos and must not yet have a row for company 1, because the test
    // expects the list to grow by exactly this user.
    const char* escolhido;
    // Each pair is a column and the number a fresh row holds in it. Empty when there is no flag to
    // check.
    std::vector<std::pair<const char*, int>> padroes;
    const char* marcada;  // null: rows never change in place
};

// All rows describe company 1. Two lists share tabFechamentoPedido, so the page alone does not
// identify a list. The flag to tick need not appear among the checked defaults: "abas do pedido"
// ticks SUBCONTRATACAO but checks three other columns.
const CasoLista kListas[] = {
    {"2ª via", &AbaPermissoes::tab2ViaDocumentos, &AbaPermissoes::qryUsuario, "B_AdicionaUsuario", "B_ExcluiUsuario",
     "grdUsuario", "korva_fis.parametros_usuario_2via", "ID_PARAMETROS_USUARIO_2VIA", {"ACOSTA", "RLIMA"}, "ACOSTA", {},
     nullptr},
    {"CT-e substituto", &AbaPermissoes::tabCteSubstituto, &AbaPermissoes::Q_UsuarioCTeSubstituto,
     "btnIncluiUsuarioCTeSubstituto", "btnExcluiUsuarioCTeSubstituto", "cxGridCTeSubstituto",
     "korva_ven.parametros_usuario_substituto", "ID_PARAMETROS_USUARIO_SUBST", {"FSOUZA", "MOLIVEIRA", "RLIMA"},
     "FSOUZA", {}, nullptr},
    {"transferência", &AbaPermissoes::TabSheet2, &AbaPermissoes::Q_ParametrosUsuarioTransferencia,
     "btnIncluirUsuarioTransferenciaCTe", "btnExcluirUsuarioTransferenciaCTe", "cxGridUsuarioTransferenciaCTe",
     "korva_ven.parametros_usuario_transf", "ID_PARAMETROS_USUARIO_TRANSF", {"FSOUZA", "JSILVA", "MOLIVEIRA", "RLIMA"},
     "JSILVA", {}, nullptr},
    {"CC-e", &AbaPermissoes::TbsCCE, &AbaPermissoes::Q_ParametrosUsuarioCCE_CTE, "BtnIncluirUsuarioCCE_CTE",
     "BtnExcluirUsurio_CCE_CTE", "cxGridCCE_CTE", "korva_ven.parametros_usuario_cce_cte",
     "ID_PARAMETROS_USUARIO_CCE_CTE", {"ACOSTA", "FSOUZA", "MOLIVEIRA", "RLIMA"}, "ACOSTA", {}, nullptr},
    {"fechamento de pedido", &AbaPermissoes::tabFechamentoPedido, &AbaPermissoes::Q_UsuarioFechamentoPedido,
     "btnIncluirUsuarioFechamentoPedido", "btnExcluirUsuarioFechamentoPedido", "cxGridFechamentoPedido",
     "korva_ven.parametros_usuario_fecham_ped", "ID_PARAM_USUARIO_FECHAM_PED", {"FSOUZA", "MOLIVEIRA", "RLIMA"},
     "FSOUZA", {{"PERMITE_FECHAR_PEDIDO", 1}, {"PERMITE_ALTERAR_PEDIDO", 0}}, "PERMITE_ALTERAR_PEDIDO"},
    {"abas do pedido", &AbaPermissoes::tabFechamentoPedido, &AbaPermissoes::Q_PermissaoAbaPedido,
     "bIncluirPermissaoAbaPedido", "bExcluirPermissaoAbaPedido", "cxGridPermissaoAbaPedido",
     "korva_ven.permissao_abas_pedido_cte", "ID_PERMISSAO_ABAS_PEDIDO_CTE", {"FSOUZA", "MOLIVEIRA", "RLIMA"}, "FSOUZA",
     {{"CABECALHO", 0}, {"CARGA", 0}, {"OBSERVACAO", 0}}, "SUBCONTRATACAO"},
    {"abas da viagem", &AbaPermissoes::tbPermissaoViagem, &AbaPermissoes::Q_PermissaoAbaViagem,
     "bIncluirPermissaoAbaViagem", "bExcluirPermissaoAbaViagem", "cxGridPermissaoAbaViagem",
     "korva_ven.permissao_abas_viagem_cte", "ID_PERMISSAO_ABAS_VIAGEM_CTE", {"FSOUZA", "JSILVA", "MOLIVEIRA", "RLIMA"},
     "JSILVA", {{"DADOS_PRINCIPAIS", 0}, {"CONTAINER", 0}}, "CTE_MANUAL"},
    {"KM da portaria", &AbaPermissoes::tabAlterarKMPortaria, &AbaPermissoes::Q_UsuarioAlterarKMPortaria,
     "btnIncluirUsuarioAlterarKMPortaria", "btnExcluirUsuarioAlterarKMPortaria", "cxGridAlterarKMPortaria",
     "korva_ven.parametros_usuario_alt_port", "ID_PARAM_USUARIO_ALT_PORT", {"FSOUZA", "JSILVA", "MOLIVEIRA", "RLIMA"},
     "MOLIVEIRA", {}, nullptr},
    {"fechamento de viagem", &AbaPermissoes::tabPermissaoFechamentoViagem, &AbaPermissoes::Q_UsuarioFechamentoViagem,
     "B_IncluirUsuarioFechamentoViagem", "B_ExcluirUsuarioFechamentoViagem", "cxGridFechamentoViagem",
     "korva_ven.parametros_usuario_fecham_via", "ID_PARAM_USUARIO_FECHAM_VIA",
     {"ACOSTA", "FSOUZA", "MOLIVEIRA", "RLIMA"}, "ACOSTA",
     {{"PERMITE_ALT_VIAGEM_REABERTA", 0}, {"PERMITE_FECHAR_VIAGEM", 0}, {"PERMITE_REABRIR_VIAGEM", 0},
      {"PERMITE_AUTORIZAR_SEGURO", 0}},
     "PERMITE_AUTORIZAR_SEGURO"},
    {"meta de combustível", &AbaPermissoes::TabSheet3, &AbaPermissoes::Q_MetaCombustivel, "btnUsuarioMeta",
     "btnExcluiUsuarioMeta", "cxGridMetaCombustivel", "korva_ven.parametros_usu_alt_meta_comb",
     "ID_PARAM_USU_ALT_META_COMB", {"ACOSTA", "FSOUZA", "JSILVA", "MOLIVEIRA", "RLIMA"}, "JSILVA", {}, nullptr},
    {"ordem de carregamento", &AbaPermissoes::TBS_OrdemCarregamento, &AbaPermissoes::Q_PermissaoOrdemCarregamento,
     "B_AddPermissaoOC", "B_RemovePermissaoOC", "cxGridOrdemCarregamento", "korva_ven.parametros_permissao_oc",
     "ID_PERMISSAO_OC", {"ACOSTA", "FSOUZA", "MOLIVEIRA", "RLIMA"}, "ACOSTA",
     {{"PERMITE_CANCELAR_FECHAR_OC", 0}, {"PERMITE_ALTERAR_OC_ANDAMENTO", 0}}, "PERMITE_CANCELAR_FECHAR_OC"},
};

// Include, tick a flag, exclude: each written at once, read back from the
// table and from the grid.
TEST_F(Permissoes, EveryListAddsChangesAndRemovesARowAtOnce)
{
    // One editor serves all the lists, so each case has to leave its table as it found it.
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const CasoLista& c : kListas) {
            SCOPED_TRACE(c.lista);
            mostra(editor, aba(editor).*c.pagina);
            ListaImediata& l = *(aba(editor).*c.consulta);
            auto* grade = editor.findChild<ui::Grid*>(QString::fromLatin1(c.grade));
            // An ASSERT inside the lambda returns from the lambda only: the remaining lists are
            // skipped, but the checks after alteraEmpresa still run.
            ASSERT_NE(grade, nullptr);
            const QString tabela = QString::fromLatin1(c.tabela);
            const QStringList antes = usuarios(c.tabela, 1);
            const QString escolhido = QString::fromLatin1(c.escolhido);

            QStringList oferecidos;
            {
                // The choice must be prepared before the click that opens the lookup, and it also
                // collects the users offered. The block ends its life before the grid is examined.
                auto pesquisa = escolhe(kUsuario, escolhido, &oferecidos);
                botao(editor, c.inclui)->click();
                ASSERT_TRUE(pesquisa->ran());
            }
            reativa(editor);
            // The order in which the lookup offers users is not part of the test.
            oferecidos.sort();
            QStringList esperados;
            for (const char* u : c.oferecidos)
                esperados << QString::fromLatin1(u);
            EXPECT_EQ(oferecidos, esperados);
            // The expected content is the earlier rows plus the chosen user, sorted again because
            // the query returns them by name. A second row added by the same click would break the
            // equality.
            QStringList depois = antes;
            depois << escolhido;
            depois.sort();
            // The editor is still open and B_Grava has not been clicked, so finding the row here
            // proves that the list wrote it by itself.
            EXPECT_EQ(usuarios(c.tabela, 1), depois);
            QStringList naGrade = mostrados(grade, "USUARIO");
            naGrade.sort();
            EXPECT_EQ(naGrade, depois);
            // Common tail of the queries below. With a flag in front it reads, for the order
            // closing list, "select PERMITE_FECHAR_PEDIDO from
            // korva_ven.parametros_usuario_fecham_ped where codigo_empresa = 1 and usuario =
            // 'FSOUZA'".
            const QString daLinha =
                QStringLiteral(" from %1 where codigo_empresa = 1 and usuario = '%2'").arg(tabela, escolhido);
            const QStringList chave = coluna(QStringLiteral("select ") + QString::fromLatin1(c.chave) + daLinha);
            // Exactly one row must match, and the next line indexes the result, so the test cannot
            // go on without it.
            ASSERT_EQ(chave.size(), 1);
            EXPECT_GE(chave[0].toInt(), 1000);  // from the list's sequence
            // Values come back as text, so a default of 1 is compared as "1". Lists without flags
            // skip the loop.
            for (const auto& [flag, padrao] : c.padroes)
                EXPECT_EQ(coluna(QStringLiteral("select %1").arg(QString::fromLatin1(flag)) + daLinha),
                          QStringList{QString::number(padrao)})
                    << flag;
            // The insertion must be finished as well as stored: no row left open for editing and
            // no change waiting for a later save.
            EXPECT_EQ(l.consulta().state(), db::DataSetState::Browse);
            EXPECT_FALSE(l.consulta().updatesPending());

            if (c.marcada) {
                EXPECT_TRUE(marca(grade, escolhido, c.marcada, true));
                EXPECT_EQ(coluna(QStringLiteral("select %1").arg(QString::fromLatin1(c.marcada)) + daLinha),
                          QStringList{QStringLiteral("1")});
                // An unchanged key shows that the tick updated the row in place instead of
                // deleting it and inserting another.
                EXPECT_EQ(coluna(QStringLiteral("select ") + QString::fromLatin1(c.chave) + daLinha), chave);
            }

            // Puts the list on the row just added, the one to be excluded. If another row went
            // instead, the comparison with antes would fail.
            ASSERT_TRUE(l.consulta().locate(QStringLiteral("USUARIO"), {escolhido}));
            // The answer is set first because the question comes up during the click.
            responde(ui::mrYes);
            botao(editor, c.exclui)->click();
            EXPECT_EQ(usuarios(c.tabela, 1), antes);
            naGrade = mostrados(grade, "USUARIO");
            naGrade.sort();
            EXPECT_EQ(naGrade, antes);
        }
        // Leaving without saving is enough, since every row was already written or removed.
        editor.B_Sair->click();
    });
    // Only the deletion questions were asked.
    for (const auto& caixa : caixas)
        EXPECT_EQ(caixa.text, QStringLiteral("Deseja excluir registro?"));
    // Errors such as a missing sequence arrive in recorder.boxes, not in caixas, so both have to
    // be looked at.
    EXPECT_TRUE(recorder.boxes.empty());
}

// A user whose entity is inactive is refused where the list checks it, and
// taken where it does not.
TEST_F(Permissoes, AnInactiveUserIsRefusedWhereTheListChecks)
{
    // RLIMA is among the users kListas expects all four of these lists to offer. A refusal
    // therefore comes after the choice, not from the lookup hiding the user.
    const struct {
        ListaImediata* AbaPermissoes::*consulta;
        QWidget* AbaPermissoes::*pagina;
        const char* inclui;
        const char* tabela;
        // Serves as the expected presence of the row and also selects which message check applies.
        bool aceito;
    } casos[] = {
        {&AbaPermissoes::Q_UsuarioCTeSubstituto, &AbaPermissoes::tabCteSubstituto, "btnIncluiUsuarioCTeSubstituto",
         "korva_ven.parametros_usuario_substituto", false},
        {&AbaPermissoes::Q_MetaCombustivel, &AbaPermissoes::TabSheet3, "btnUsuarioMeta",
         "korva_ven.parametros_usu_alt_meta_comb", false},
        {&AbaPermissoes::Q_PermissaoOrdemCarregamento, &AbaPermissoes::TBS_OrdemCarregamento, "B_AddPermissaoOC",
         "korva_ven.parametros_permissao_oc", true},
        {&AbaPermissoes::Q_PermissaoAbaViagem, &AbaPermissoes::tbPermissaoViagem, "bIncluirPermissaoAbaViagem",
         "korva_ven.permissao_abas_viagem_cte", true},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tabela);
            // Cleared for each case, so the count of one below covers this list alone and not the
            // refusal before it.
            caixas.clear();
            mostra(editor, aba(editor).*c.pagina);
            auto pesquisa = escolhe(kUsuario, QStringLiteral("RLIMA"));
            botao(editor, c.inclui)->click();
            ASSERT_TRUE(pesquisa->ran());
            reativa(editor);
            EXPECT_EQ(usuarios(c.tabela, 1).contains(QStringLiteral("RLIMA")), c.aceito);
            // The table and the list's dataset must agree: a refused user may not linger as a row
            // in memory, and an accepted one must show without reopening the editor.
            EXPECT_EQ((aba(editor).*c.consulta)->consulta().locate(QStringLiteral("USUARIO"), {QStringLiteral("RLIMA")}),
                      c.aceito);
            if (c.aceito) {
                EXPECT_TRUE(caixas.empty());
            } else {
                // The count is asserted because the next lines read the first box, which must
                // exist.
                ASSERT_EQ(caixas.size(), 1u);
                EXPECT_EQ(caixas[0].kind, ui::MessageKind::Error);
                EXPECT_EQ(caixas[0].text, QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. "
                                                         "Verificar o Cadastro de Entidades! "));
            }
        }
        editor.B_Sair->click();
    });
}

// Cancelling the lookup adds nothing and asks nothing; No to the deletion
// question keeps the row; the context menu's Ctrl+Delete asks too.
TEST_F(Permissoes, CancellingOrAnsweringNoChangesNothing)
{
    // Taken before the editor opens and compared again after it closes, so a late write on leaving
    // would be noticed too.
    const QStringList antes = usuarios("korva_ven.parametros_usuario_cce_cte", 1);
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostra(editor, aba(editor).TbsCCE);
        ListaImediata& l = *aba(editor).Q_ParametrosUsuarioCCE_CTE;
        {
            // Closes the lookup through its Cancel button, so no user is handed back to the list.
            auto cancela = naPesquisa([](TF_PesquisaGlobal5& pesquisa) { pesquisa.B_Cancela->click(); });
            botao(editor, "BtnIncluirUsuarioCCE_CTE")->click();
            ASSERT_TRUE(cancela->ran());
        }
        reativa(editor);
        EXPECT_TRUE(caixas.empty());
        // The count would also catch an empty row opened for the insertion and then left behind.
        EXPECT_EQ(l.consulta().recordCount(), antes.size());

        responde(ui::mrNo);
        // The key is sent to the grid's view with the focus there, because the deletion belongs to
        // the list that holds the focus.
        l.grade->view()->setFocus();
        QTest::keyClick(l.grade->view(), Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].text, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(l.consulta().recordCount(), antes.size());
        editor.B_Sair->click();
    });
    EXPECT_EQ(usuarios("korva_ven.parametros_usuario_cce_cte", 1), antes);
}

// Insert in a list's grid is that list's "&Adiciona", not the editor's
// "Novo" that shares the key: the user is added and the record stays as it was.
TEST_F(Permissoes, InsertInAListsGridAddsToThatList)
{
    // Both users are ones that kListas picks for the same lists, so neither has a row for company
    // 1 beforehand.
    const struct {
        QWidget* AbaPermissoes::*pagina;
        ListaImediata* AbaPermissoes::*consulta;
        const char* tabela;
        const char* escolhido;
    } casos[] = {
        {&AbaPermissoes::tab2ViaDocumentos, &AbaPermissoes::qryUsuario, "korva_fis.parametros_usuario_2via", "ACOSTA"},
        {&AbaPermissoes::TabSheet3, &AbaPermissoes::Q_MetaCombustivel, "korva_ven.parametros_usu_alt_meta_comb",
         "JSILVA"},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tabela);
            mostra(editor, aba(editor).*c.pagina);
            ListaImediata& l = *(aba(editor).*c.consulta);
            auto pesquisa = escolhe(kUsuario, QString::fromLatin1(c.escolhido));
            // The focus decides who gets Insert, so it has to be in this list's grid before the
            // key is sent.
            l.grade->view()->setFocus();
            QTest::keyClick(l.grade->view(), Qt::Key_Insert);
            EXPECT_TRUE(pesquisa->ran());
            reativa(editor);
            EXPECT_TRUE(usuarios(c.tabela, 1).contains(QString::fromLatin1(c.escolhido)));
            // Together these tell whether "Novo" took the key: the record must still be in Edit,
            // and on company 1.
            EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(editor.empresa(), 1);
        }
        editor.B_Sair->click();
    });
    // The streamed text is evaluated only when the check fails, that is when there is at least one
    // box, so front() is never called on an empty container.
    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
}

// With its switch off the tab-permission area is disabled but shows its
// rows; ticking the switch while editing enables it at once, and the
// showing follows the stored switch.
TEST_F(Permissoes, TheSwitchesEnableTheirAreas)
{
    // Company 2 starts with both switches off and one row, JSILVA, in each of the two lists.
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaPermissoes& a = aba(editor);
        mostra(editor, a.tabFechamentoPedido);
        // Built inside the lambda because it points at widgets of the open editor. Its member
        // lista is the permission list, while the bare name lista below is still the fixture's.
        const struct {
            ui::TDBCheckBox* chave;
            ListaImediata* lista;
            const char* coluna;
        } areas[] = {
            {a.DBChkPermissaoAbaPedidoCTe, a.Q_PermissaoAbaPedido, "ATIVAR_PERMISSAO_ABA_PEDIDO"},
            {a.DBChkPermissaoAbaViagem, a.Q_PermissaoAbaViagem, "ATIVAR_PERMISSAO_ABA_VIAGEM"},
        };
        for (const auto& area : areas) {
            SCOPED_TRACE(area.coluna);
            // The first area is already on the page in front; the second switch lies on another
            // page, which must be shown before its box is clicked.
            if (area.lista == a.Q_PermissaoAbaViagem)
                mostra(editor, a.tbPermissaoViagem);
            EXPECT_TRUE(area.chave->isEnabled());
            EXPECT_FALSE(area.chave->isChecked());
            EXPECT_FALSE(area.lista->grade->isEnabled());
            EXPECT_FALSE(area.lista->botaoInclui->isEnabled());
            EXPECT_FALSE(area.lista->botaoExclui->isEnabled());
            // The disabled grid still has to show its row: the switch governs changes, not what is
            // displayed.
            EXPECT_EQ(mostrados(area.lista->grade, "USUARIO"), QStringList{QStringLiteral("JSILVA")});

            // Clicks near the left edge at half height. Without a position QTest clicks the
            // centre, which in a wide box can lie outside the mark and its text.
            QTest::mouseClick(area.chave, Qt::LeftButton, {}, QPoint(6, area.chave->height() / 2));
            EXPECT_TRUE(area.chave->isChecked());
            // The field already holds 1 although nothing is saved yet, and the area is enabled
            // from that moment.
            EXPECT_EQ(lista->MainTable->fieldByName(QString::fromLatin1(area.coluna)).asString(), QStringLiteral("1"));
            EXPECT_TRUE(area.lista->grade->isEnabled());
            EXPECT_TRUE(area.lista->botaoInclui->isEnabled());
            EXPECT_TRUE(area.lista->botaoExclui->isEnabled());
        }
        // Saved, so that the second opening starts from the stored switches instead of from
        // clicks.
        editor.B_Grava->click();
    });
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostra(editor, aba(editor).tbPermissaoViagem);
        // One control per area is enough here. The first belongs to a page that is not in front,
        // so its state does not depend on visiting that page.
        EXPECT_TRUE(aba(editor).Q_PermissaoAbaPedido->grade->isEnabled());
        EXPECT_TRUE(aba(editor).Q_PermissaoAbaViagem->botaoInclui->isEnabled());
        editor.B_Sair->click();
    });
}

// The tab-permission lists save the record first; the others leave it alone.
TEST_F(Permissoes, TheTabPermissionListsSaveTheRecordFirst)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostra(editor, aba(editor).tabFechamentoPedido);
        // An unsaved change to the record, used as a marker: it can be in the table only if
        // something saved the record.
        lista->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("antes da lista"));
        {
            auto pesquisa = naPesquisa([&](TF_PesquisaGlobal5& p) {
                // Checked while the lookup is open, which fixes the order: the record is stored
                // before a user is chosen. The lookup is then cancelled, so no insertion can
                // account for the save.
                EXPECT_EQ(armazenado(1, "CTE_OBSERVACAO").toString(), QStringLiteral("antes da lista"));
                p.B_Cancela->click();
            });
            botao(editor, "bIncluirPermissaoAbaPedido")->click();
            ASSERT_TRUE(pesquisa->ran());
        }
        // After saving, the record must be back in Edit so that the user can carry on changing it.
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        reativa(editor);
        // A second marker, which must not reach the table: the list used next is on the same page
        // but does not save the record.
        lista->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("sem gravar"));
        {
            auto pesquisa = naPesquisa([](TF_PesquisaGlobal5& p) { p.B_Cancela->click(); });
            botao(editor, "btnIncluirUsuarioFechamentoPedido")->click();
            ASSERT_TRUE(pesquisa->ran());
        }
        EXPECT_EQ(armazenado(1, "CTE_OBSERVACAO").toString(), QStringLiteral("antes da lista"));
        // Drops the second marker, so the editor is left with no change pending.
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// A loading-order permission of a company whose parameters are not stored
// is written but not listed; the other lists keep showing company 0 until
// the editor is shown again.
TEST_F(Permissoes, ANewRecordsCompanyReachesTheListsAtTheNextShowing)
{
    // Set before the editor opens, since the lambda ends by leaving a new record that was never
    // saved.
    responde(ui::mrNo);
    // Takes the steps for the editor and, as its last argument, the click that opens it. Here that
    // is B_Novo, so the record is a new one.
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor);  // company 6, without parameters
            ASSERT_EQ(editor.empresa(), 6);
            mostra(editor, aba(editor).TBS_OrdemCarregamento);
            ListaImediata& oc = *aba(editor).Q_PermissaoOrdemCarregamento;
            // The editor is already on company 6, but the list's query still filters by company 0.
            EXPECT_EQ(oc.consulta().paramByName(QStringLiteral("CODIGO_EMPRESA")).value().toInt(), 0);
            auto pesquisa = escolhe(kUsuario, QStringLiteral("FSOUZA"));
            botao(editor, "B_AddPermissaoOC")->click();
            ASSERT_TRUE(pesquisa->ran());
            reativa(editor);
            // FSOUZA is written for company 6 while the query asks for company 0, so the row
            // exists in the table and not in the list.
            EXPECT_TRUE(oc.consulta().isEmpty());
            editor.B_Sair->click();
        },
        [&] { lista->B_Novo->click(); });
    // Only FSOUZA was added here, so RLIMA was stored before. The parentheses keep the comma
    // between the two names from splitting the macro's arguments.
    EXPECT_EQ(usuarios("korva_ven.parametros_permissao_oc", 6), (QStringList{"FSOUZA", "RLIMA"}));
    // A fresh showing on company 3 gives each list that company's rows, both in the page in front
    // and in one that is not.
    alteraEmpresa(*lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostra(editor, aba(editor).TBS_OrdemCarregamento);
        EXPECT_EQ(mostrados(aba(editor).Q_PermissaoOrdemCarregamento->grade, "USUARIO"),
                  QStringList{QStringLiteral("MOLIVEIRA")});
        EXPECT_EQ(mostrados(aba(editor).qryUsuario->grade, "USUARIO"), QStringList{QStringLiteral("MOLIVEIRA")});
        editor.B_Sair->click();
    });
}

// A list that saves the record first stores a new record: from then on its
// company is fixed, and the box no longer moves it, nor the lists' rows, to
// another company.
TEST_F(Permissoes, ANewRecordStoredByAListKeepsItsCompany)
{
    // Company 3 is where the Down key would lead, so its rows are kept to prove that none was
    // added or taken away.
    const QStringList segundaViaDa3 = usuarios("korva_fis.parametros_usuario_2via", 3);
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor);  // company 6, without parameters
            ASSERT_EQ(editor.empresa(), 6);
            // The list will save this record, so it first needs values that can be stored.
            preenche(*lista->MainTable, kNovoValido);
            mostra(editor, aba(editor).tabFechamentoPedido);
            // The include button is disabled while this switch is off, so it must be ticked before
            // the click below.
            aba(editor).DBChkPermissaoAbaPedidoCTe->click();
            {
                // With the lookup cancelled, the save of the record is the only lasting effect of
                // the click.
                auto cancela = naPesquisa([](TF_PesquisaGlobal5& p) { p.B_Cancela->click(); });
                botao(editor, "bIncluirPermissaoAbaPedido")->click();
                ASSERT_TRUE(cancela->ran());
            }
            reativa(editor);
            // Asserted because everything after it relies on company 6 now having a stored record.
            ASSERT_FALSE(linha(6).empty());
            EXPECT_TRUE(editor.DBLookupComboBox1->readOnly());

            editor.DBLookupComboBox1->setFocus();
            // The key goes straight to the focused box, so this tests that the box itself ignores
            // it, beyond merely reporting that it is read-only.
            QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Down);  // would be company 3
            EXPECT_EQ(editor.empresa(), 6);
            // Uses a different list from the one that saved, to see that the fixed company reaches
            // it too.
            mostra(editor, aba(editor).tab2ViaDocumentos);
            {
                auto pesquisa = escolhe(kUsuario, QStringLiteral("ACOSTA"));
                botao(editor, "B_AdicionaUsuario")->click();
                ASSERT_TRUE(pesquisa->ran());
            }
            reativa(editor);
            editor.B_Grava->click();
        },
        [&] { lista->B_Novo->click(); });
    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
    // The new row went to company 6, and company 3 kept exactly the rows it had.
    EXPECT_EQ(usuarios("korva_fis.parametros_usuario_2via", 6), QStringList{QStringLiteral("ACOSTA")});
    EXPECT_EQ(usuarios("korva_fis.parametros_usuario_2via", 3), segundaViaDa3);
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 6);
}

// Without the change right nothing on the tab adds, removes or ticks, even
// when the tab is first built after the showing.
TEST_F(Permissoes, WithoutTheChangeRightTheListsAreReadOnly)
{
    // Changed before the editor opens, so the restriction is already in force at the first
    // showing.
    executa(QStringLiteral("UPDATE KORVA.PERMISSAO_PROGRAMA SET NO_UPDATE = 1 WHERE UPPER(PROGRAMA) = 'F_PARAMETROSTRANSPORTADORA'"));
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostra(editor, aba(editor).tabFechamentoPedido);
        // Only one page is shown, yet the loop also takes lists from pages never visited: the
        // restriction must not depend on a page being opened.
        for (ListaImediata* l : {aba(editor).qryUsuario, aba(editor).Q_UsuarioFechamentoPedido,
                                 aba(editor).Q_PermissaoAbaPedido, aba(editor).Q_PermissaoOrdemCarregamento}) {
            EXPECT_FALSE(l->botaoInclui->isEnabled());
            EXPECT_FALSE(l->botaoExclui->isEnabled());
            EXPECT_TRUE(l->grade->readOnly());
            // A list may have no menu. The empty list stands in for it and gives both branches the
            // same type.
            for (QAction* item : l->menu ? l->menu->actions() : QList<QAction*>())
                EXPECT_FALSE(item->isEnabled());
        }
        // marca has to report failure, and the query after the closing confirms that JSILVA's flag
        // is still 0 in the table.
        EXPECT_FALSE(marca(aba(editor).Q_UsuarioFechamentoPedido->grade, QStringLiteral("JSILVA"),
                           "PERMITE_ALTERAR_PEDIDO", true));
        editor.B_Sair->click();
    });
    EXPECT_EQ(coluna(QStringLiteral("select permite_alterar_pedido from korva_ven.parametros_usuario_fecham_ped"
                                    " where codigo_empresa = 1 and usuario = 'JSILVA'")),
              QStringList{QStringLiteral("0")});
}

// A list whose sequence is missing reports it through the error dialog,
// whether the key is drawn at insertion or before the first write, and
// keeps nothing of the row.
TEST_F(Permissoes, AMissingSequenceIsReportedAndLeavesNoRow)
{
    const struct {
        const char* sequencia;
        QWidget* AbaPermissoes::*pagina;
        ListaImediata* AbaPermissoes::*consulta;
        const char* inclui;
        const char* tabela;
    } casos[] = {
        {"KORVA_VEN.SQ_PARAMETROS_USUARIO_SUBST", &AbaPermissoes::tabCteSubstituto,
         &AbaPermissoes::Q_UsuarioCTeSubstituto, "btnIncluiUsuarioCTeSubstituto",
         "korva_ven.parametros_usuario_substituto"},
        {"KORVA_VEN.SQ_PARAM_USU_ALT_META_COMB", &AbaPermissoes::TabSheet3, &AbaPermissoes::Q_MetaCombustivel,
         "btnUsuarioMeta", "korva_ven.parametros_usu_alt_meta_comb"},
    };
    // Both sequences are dropped before the editor opens, so neither list can obtain a key at any
    // point.
    for (const auto& c : casos)
        executa(QStringLiteral("DROP SEQUENCE ") + QString::fromLatin1(c.sequencia));
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.sequencia);
            // Cleared for each case, so that exactly one error is counted for each sequence.
            recorder.boxes.clear();
            mostra(editor, aba(editor).*c.pagina);
            const QStringList antes = usuarios(c.tabela, 1);
            auto pesquisa = escolhe(kUsuario, QStringLiteral("MOLIVEIRA"));
            botao(editor, c.inclui)->click();
            ASSERT_TRUE(pesquisa->ran());
            reativa(editor);
            ASSERT_EQ(recorder.boxes.size(), 1u);
            // The message names the sequence with its schema, in the same spelling as in the case.
            EXPECT_EQ(recorder.boxes[0].text,
                      QStringLiteral("Sequence %1 não existe!").arg(QString::fromLatin1(c.sequencia)));
            ListaImediata& l = *(aba(editor).*c.consulta);
            // The failed insertion must be fully undone: the dataset is back in Browse, the list
            // holds no row for the user, and the table is unchanged.
            EXPECT_EQ(l.consulta().state(), db::DataSetState::Browse);
            EXPECT_FALSE(l.consulta().locate(QStringLiteral("USUARIO"), {QStringLiteral("MOLIVEIRA")}));
            EXPECT_EQ(usuarios(c.tabela, 1), antes);
        }
        editor.B_Sair->click();
    });
}

}  // namespace
}  // namespace transport_test
