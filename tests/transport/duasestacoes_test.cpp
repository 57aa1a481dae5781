// Two workstations on one database file adding to the same list at once:
// the editor through the library, and a second session running the list's
// own statements (its sequence and its insert) while the editor's user is
// still in the lookup dialog. The sequence keeps the keys apart, the
// table's constraint keeps a user (or a company pairing) from being listed
// twice, and the refused row leaves nothing behind.
#include "listasfixture.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabpermissoes.h"
#include "transport/editor/tabviagemctefrota.h"
#include "transport/editor/tabviagemctefrotacategoria.h"

#include "platform/db/database.h"
#include "platform/db/updatesql.h"
#include "platform/ui/messagebox.h"

#include <QLineEdit>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaPermissoes;
using transport::ListaImediata;

const QString kJaCadastrado =
    QStringLiteral("Registro já cadastrado. Já existe um registro com a mesma chave; verifique os dados informados.");

class DuasEstacoes : public ListasFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostFolder.isValid());
        const QString arquivo = hostFolder.filePath(QStringLiteral("erp.db"));
        erp::createDemoDatabase(arquivo);
        host = std::make_shared<platform::oradb::EngineConnection>(arquivo, QStringLiteral("KORVA"),
                                                                   erp::erpRoutineRegistry());
        executa(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
        executa(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA('F_PARAMETROSTRANSPORTADORA'); END;"));
        handle = db::registerConnection(host);
        start();
        library->DBSync(handle);

        outraConexao = db::registerConnection(std::make_shared<platform::oradb::EngineConnection>(
            arquivo, QStringLiteral("KORVA"), erp::erpRoutineRegistry()));
        outra = std::make_unique<db::Database>(QStringLiteral("Outra_Estacao"));
        outra->attach(outraConexao);
        lista = &abreLista();
    }

    void TearDown() override
    {
        outra.reset();
        db::unregisterConnection(outraConexao);
        ListasFixture::TearDown();
    }

    // The other workstation adds a row with the list's own statements: the
    // next value of its sequence and its insert; returns the key.
    double outraInclui(const QString& sequencia, const db::UpdateSql& atualizacao, const Valores& valores)
    {
        db::Query proximo(QStringLiteral("Outra_Estacao"));
        proximo.setSqlText(QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(sequencia));
        proximo.open();
        const double chave = proximo.field(0).asFloat();
        db::Query insere(QStringLiteral("Outra_Estacao"));
        insere.setSql(atualizacao.insertSql());
        // The key is the insert's first column; flags not given are 0.
        for (int i = 0; i < insere.params().count(); ++i)
            insere.params()[i].setValue(i == 0 ? chave : 0);
        for (const auto& [nome, valor] : valores)
            insere.paramByName(nome).setValue(valor);
        insere.execute();
        return chave;
    }

    db::ConnectionHandle outraConexao = 0;
    std::unique_ptr<db::Database> outra;
};

// Both stations add a different user to each list at once: both rows are
// stored with keys of their own, and the editor shows both after a re-read.
TEST_F(DuasEstacoes, DifferentUsersAddedAtOnceKeepDistinctKeys)
{
    const struct {
        ListaImediata* AbaPermissoes::*lista;
        QWidget* AbaPermissoes::*pagina;
        const char* inclui;
        const char* sequencia;
        const char* tabela;
        const char* chave;
        const char* daqui;
        const char* dali;
    } casos[] = {
        {&AbaPermissoes::Q_UsuarioCTeSubstituto, &AbaPermissoes::tabCteSubstituto, "btnIncluiUsuarioCTeSubstituto",
         "KORVA_VEN.SQ_PARAMETROS_USUARIO_SUBST", "korva_ven.parametros_usuario_substituto",
         "id_parametros_usuario_subst", "FSOUZA", "MOLIVEIRA"},
        {&AbaPermissoes::Q_UsuarioFechamentoViagem, &AbaPermissoes::tabPermissaoFechamentoViagem,
         "B_IncluirUsuarioFechamentoViagem", "KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_VIA",
         "korva_ven.parametros_usuario_fecham_via", "id_param_usuario_fecham_via", "ACOSTA", "FSOUZA"},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, editor.tbsUsuarios);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tabela);
            ListaImediata& l = *(editor.tbsUsuarios->*c.lista);
            clicaAba(editor.tbsUsuarios->PageControl2, editor.tbsUsuarios->*c.pagina);
            double chaveDali = 0;
            auto pesquisa = naPesquisa([&](TF_PesquisaGlobal5& p) {
                for (int vez = 0; vez < 2; ++vez)  // the other station is quicker
                    chaveDali = outraInclui(QString::fromLatin1(c.sequencia), *l.consulta().updateObject(),
                                            {{QStringLiteral("CODIGO_EMPRESA"), 1},
                                             {QStringLiteral("USUARIO"), vez ? QString::fromLatin1(c.dali)
                                                                              : QStringLiteral("RLIMA")}});
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Usuário"), {QString::fromLatin1(c.daqui)}));
                p.B_OK->click();
            });
            botao(editor, c.inclui)->click();
            ASSERT_TRUE(pesquisa->ran());
            reativa(editor);
            const QStringList chaves = coluna(QStringLiteral("select %1 from %2 where codigo_empresa = 1 and usuario in"
                                                             " ('%3', '%4', 'RLIMA') order by %1")
                                                  .arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.tabela),
                                                       QString::fromLatin1(c.daqui), QString::fromLatin1(c.dali)));
            ASSERT_EQ(chaves.size(), 3);
            EXPECT_EQ(chaves[1].toDouble(), chaveDali);
            EXPECT_GT(chaves[2].toDouble(), chaveDali);  // drawn after the other station's
            l.reabre(1);
            QStringList mostrados = ListasFixture::mostrados(l.grade, "USUARIO");
            EXPECT_TRUE(mostrados.contains(QString::fromLatin1(c.daqui)));
            EXPECT_TRUE(mostrados.contains(QString::fromLatin1(c.dali)));
        }
        editor.B_Sair->click();
    });
    EXPECT_TRUE(recorder.boxes.empty());
}

// The same user added by the other station while the editor's user chooses
// him: the editor's row is refused by the table with the database's
// message, and nothing of it stays in the list or the table.
TEST_F(DuasEstacoes, TheSameUserAddedAtOnceIsStoredOnce)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, editor.tbsUsuarios);
        clicaAba(editor.tbsUsuarios->PageControl2, editor.tbsUsuarios->tabFechamentoPedido);
        ListaImediata& l = *editor.tbsUsuarios->Q_UsuarioFechamentoPedido;
        double chaveDali = 0;
        auto pesquisa = naPesquisa([&](TF_PesquisaGlobal5& p) {
            chaveDali = outraInclui(QStringLiteral("KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_PED"), *l.consulta().updateObject(),
                                    {{QStringLiteral("CODIGO_EMPRESA"), 1},
                                     {QStringLiteral("USUARIO"), QStringLiteral("FSOUZA")},
                                     {QStringLiteral("PERMITE_FECHAR_PEDIDO"), 0},
                                     {QStringLiteral("PERMITE_ALTERAR_PEDIDO"), 1}});
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Usuário"), {QStringLiteral("FSOUZA")}));
            p.B_OK->click();
        });
        botao(editor, "btnIncluirUsuarioFechamentoPedido")->click();
        ASSERT_TRUE(pesquisa->ran());
        reativa(editor);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, kJaCadastrado);
        // The list holds the stored rows only: the other station's among them.
        EXPECT_EQ(l.consulta().state(), db::DataSetState::Browse);
        EXPECT_FALSE(l.consulta().updatesPending());
        EXPECT_EQ(mostrados(l.grade, "USUARIO").count(QStringLiteral("FSOUZA")), 1);
        ASSERT_TRUE(l.consulta().locate(QStringLiteral("USUARIO"), {QStringLiteral("FSOUZA")}));
        EXPECT_EQ(l.consulta().fieldByName(QStringLiteral("ID_PARAM_USUARIO_FECHAM_PED")).asFloat(), chaveDali);
        // Flags written afterwards reach the stored row.
        EXPECT_TRUE(marca(l.grade, QStringLiteral("FSOUZA"), "PERMITE_FECHAR_PEDIDO", true));
        editor.B_Sair->click();
    });
    EXPECT_EQ(coluna(QStringLiteral("select id_param_usuario_fecham_ped || ':' || permite_fechar_pedido || ':' ||"
                                    " permite_alterar_pedido from korva_ven.parametros_usuario_fecham_ped"
                                    " where codigo_empresa = 1 and usuario = 'FSOUZA'")),
              QStringList{coluna(QStringLiteral("select max(id_param_usuario_fecham_ped) from"
                                                " korva_ven.parametros_usuario_fecham_ped"))[0] +
                          QStringLiteral(":1:1")});
}

// A company paired by the other station while the editor's form is open:
// the form's save is refused, it stays open with the typing, and the
// pairing is stored once, the other station's.
TEST_F(DuasEstacoes, TheSameCompanyPairedAtOnceIsStoredOnce)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        transport::AbaViagemCTeFrota& aba = *editor.tabParametrosPedidoFrota;
        clicaAba(editor.pgcParametros, &aba);
        transport::TF_ParametrosTransportadoraDetalheCategoriaFrota& f = *aba.F_ParametrosTransportadoraDetalheCategoriaFrota;
        framework_test::WhenShown noFormulario(&f, [&](QWidget&) {
            for (auto [edicao, texto] : {std::pair{static_cast<QLineEdit*>(f.edtEmpresa), "5"},
                                         std::pair{static_cast<QLineEdit*>(f.edtCategoriaTransporte), "1"}}) {
                edicao->setFocus();
                QTest::keyClicks(edicao, QString::fromLatin1(texto));
                QTest::keyClick(edicao, Qt::Key_Tab);
            }
            outraInclui(QStringLiteral("KORVA_VEN.SQ_PARAMETROS_PEDIDO_FROTAS"), *aba.Q_ParametrosPedidoFrota->updateObject(),
                        {{QStringLiteral("codigo_empresa"), 5},
                         {QStringLiteral("id_categoria_cte"), 2},
                         {QStringLiteral("codigo_empresa_parametros"), 1}});
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(aba.Q_ParametrosPedidoFrota->state(), db::DataSetState::Insert);
            EXPECT_EQ(f.edtEmpresa->text(), QStringLiteral("5"));
            responde(ui::mrNo);
            f.B_Sair->click();
        });
        botao(editor, "btnInserirParametroCteFrotaPropria")->click();
        ASSERT_TRUE(noFormulario.ran());
        EXPECT_EQ(mostrados(aba.cxGridViagemCTeFrota, "CODIGO_EMPRESA"), (QStringList{"2", "3", "5"}));
        editor.B_Sair->click();
    });
    // The save check finds the pairing already stored.
    ASSERT_GE(caixas.size(), 2u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(coluna(QStringLiteral("select codigo_empresa || ':' || id_categoria_cte from korva_ven.parametros_pedido_frotas"
                                    " where codigo_empresa_parametros = 1 order by codigo_empresa")),
              (QStringList{"2:2", "3:5", "5:2"}));
}

}  // namespace
}  // namespace transport_test
