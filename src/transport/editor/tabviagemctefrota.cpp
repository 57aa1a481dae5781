/*
 * Shows the rows that the parameters company keeps for other companies and connects them to the
 * form that edits them. The constructor prepares the query, its statements and the form;
 * constroiConteudo adds the grid and buttons later, on the same data source. A new row gets its
 * key and owning company from the insert event, the form fills in the rest, and the form's check
 * runs before each post and stops it by throwing. The rows are loaded by reabreListas, again
 * whenever the editor's company changes.
 */
#include "transport/editor/tabviagemctefrota.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabviagemctefrotacategoria.h"

#include "framework/dbgrid.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/popupmenu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

AbaViagemCTeFrota::AbaViagemCTeFrota(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabParametrosPedidoFrota", "Viagem CTe Frota")
    , Q_ParametrosPedidoFrota(std::make_unique<db::Query>(kDatabaseAlias))
    , updParametrosPedidoFrota(std::make_unique<db::UpdateSql>())
    , DS_ParametrosPedidoFrota(std::make_unique<db::DataSource>(Q_ParametrosPedidoFrota.get()))
{
    // Two companies meet in a row: codigo_empresa_parametros owns it and filters the list, while
    // codigo_empresa is the one the category applies to.
    db::Query& q = *Q_ParametrosPedidoFrota;
    // The joins are inner ones, so a row whose company or category has no match does not appear.
    // The two descriptions exist for display only and are absent from the insert and update
    // statements.
    q.setSql({QStringLiteral("select p.id_parametros_pedido_frotas, p.codigo_empresa, p.id_categoria_cte,"),
              QStringLiteral("       p.codigo_empresa_parametros, e.razao_social razao_social_empresa,"),
              QStringLiteral("       c.descricao descricao_categoria"),
              QStringLiteral("  from korva_ven.parametros_pedido_frotas p, korva_fis.empresa e, korva_fis.categoria_cte c"),
              QStringLiteral(" where p.codigo_empresa = e.codigo_empresa"),
              QStringLiteral("   and p.id_categoria_cte = c.id_categoria_cte"),
              QStringLiteral("   and p.codigo_empresa_parametros = :codigo_empresa")});
    updParametrosPedidoFrota->setInsertSql(
        {QStringLiteral("insert into korva_ven.parametros_pedido_frotas"),
         QStringLiteral("  (id_parametros_pedido_frotas, codigo_empresa, id_categoria_cte, codigo_empresa_parametros)"),
         QStringLiteral("values (:id_parametros_pedido_frotas, :codigo_empresa, :id_categoria_cte, "
                        ":codigo_empresa_parametros)")});
    // The key is among the columns set, so the row is located by its old_ value, the one that was
    // read.
    updParametrosPedidoFrota->setModifySql(
        {QStringLiteral("update korva_ven.parametros_pedido_frotas"),
         QStringLiteral("   set id_parametros_pedido_frotas = :id_parametros_pedido_frotas, codigo_empresa = :codigo_empresa,"),
         QStringLiteral("       id_categoria_cte = :id_categoria_cte, codigo_empresa_parametros = :codigo_empresa_parametros"),
         QStringLiteral(" where id_parametros_pedido_frotas = :old_id_parametros_pedido_frotas")});
    updParametrosPedidoFrota->setDeleteSql(
        {QStringLiteral("delete from korva_ven.parametros_pedido_frotas"),
         QStringLiteral(" where id_parametros_pedido_frotas = :old_id_parametros_pedido_frotas")});
    // The SELECT joins three tables; the update object supplies the statements that write to just
    // one of them.
    q.setCachedUpdates(true);
    q.setUpdateObject(updParametrosPedidoFrota.get());

    // Created before the events are hooked, since the beforePost handler goes straight to this
    // form.
    F_ParametrosTransportadoraDetalheCategoriaFrota =
        std::make_unique<TF_ParametrosTransportadoraDetalheCategoriaFrota>(*DS_ParametrosPedidoFrota, &editor);
    q.events().afterInsert = [this](db::Query& linha) { Q_ParametrosPedidoFrotaAfterInsert(linha); };
    // An incomplete or unknown code makes verificaGravacao throw, and the exception leaves through
    // here before the row is posted.
    q.events().beforePost = [this](db::Query&) { F_ParametrosTransportadoraDetalheCategoriaFrota->verificaGravacao(); };
}

AbaViagemCTeFrota::~AbaViagemCTeFrota()
{
    // The grid is a child widget, deleted by the base class after this class's members are gone,
    // so it must be detached from the data source now. It is null if the tab's content was never
    // built.
    if (cxGridViagemCTeFrota)
        cxGridViagemCTeFrota->setDataSource(nullptr);
    // The form's controls leave the data source before it goes.
    F_ParametrosTransportadoraDetalheCategoriaFrota.reset();
}

void AbaViagemCTeFrota::constroiConteudo()
{
    cxGridViagemCTeFrota = new framework::TDBGrid(QStringLiteral("cxGridViagemCTeFrota"), this);
    // The order matters for the last entry: it is the untitled column that is hidden below through
    // columns().back().
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"cxGridViagemCTeFrotaCodigo", "ID_PARAMETROS_PEDIDO_FROTAS", "Código", 60},
        {"cxGridViagemCTeFrotaEmpresa", "CODIGO_EMPRESA", "Empresa", 60},
        {"cxGridViagemCTeFrotaRazaoSocial", "RAZAO_SOCIAL_EMPRESA", "Razão Social", 260},
        {"cxGridViagemCTeFrotaCategoria", "ID_CATEGORIA_CTE", "Categoria CTe", 80},
        {"cxGridViagemCTeFrotaDescricao", "DESCRICAO_CATEGORIA", "Descrição", 220},
        {"cxGridViagemCTeFrotaEmpresaParametros", "CODIGO_EMPRESA_PARAMETROS", "", 60},
    };
    for (const auto& c : colunas)
        cxGridViagemCTeFrota->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo),
                                        QString::fromUtf8(c.titulo), c.largura);
    cxGridViagemCTeFrota->columns().back()->setVisible(false);
    // Cells are not edited in place; changes go through the form, where the codes are looked up.
    cxGridViagemCTeFrota->setReadOnly(true);
    cxGridViagemCTeFrota->setDataSource(DS_ParametrosPedidoFrota.get());

    BotoesSubLista::Definicao d;
    d.lista = Q_ParametrosPedidoFrota.get();
    // The form is fetched when it is needed and stays owned by the tab; the buttons get only a
    // reference.
    d.formulario = [this]() -> framework::TF_DetailGrid5& { return *F_ParametrosTransportadoraDetalheCategoriaFrota; };
    d.inclui = {"btnInserirParametroCteFrotaPropria", QStringLiteral("Incluir Categoria CTe para Pedido Frota Própria")};
    d.altera = {"btnAlterarParametroCteFrotaPropria", QStringLiteral("Alterar Categoria CTe para Pedido Frota Própria")};
    d.exclui = {"btnExcluirParametroCteFrotaPropria", QStringLiteral("Excluir Categoria CTe para Pedido Frota Própria")};
    botoes = new BotoesSubLista(editor(), std::move(d), this);
    PopupMenuViagemCTeFrota = new ui::PopupMenu(QStringLiteral("PopupMenuViagemCTeFrota"), this);
    botoes->ligaGrade(cxGridViagemCTeFrota, PopupMenuViagemCTeFrota, "AdicionaViagemCTeFrota",
                      "ModificaViagemCTeFrota", "ExcluiViagemCTeFrota");

    auto* linha = new QHBoxLayout;
    linha->addWidget(cxGridViagemCTeFrota, 1);
    linha->addLayout(botoes->criaFaixa());
    // The cast is unchecked: the tab's layout has to be a QVBoxLayout by the time this runs.
    static_cast<QVBoxLayout*>(layout())->addLayout(linha, 1);
}

void AbaViagemCTeFrota::reabreListas(double empresa)
{
    db::Query& q = *Q_ParametrosPedidoFrota;
    // The new parameter value takes effect only on opening, hence the close first.
    q.close();
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
    q.open();
}

void AbaViagemCTeFrota::empresaAlterada()
{
    reabreListas(editor().empresa());
}

void AbaViagemCTeFrota::aplicaTravas()
{
    // Needs constroiConteudo to have run, because that is where botoes is created.
    botoes->habilita(!editor().NO_Update);
}

void AbaViagemCTeFrota::Q_ParametrosPedidoFrotaAfterInsert(db::Query& q)
{
    // Both values are set on insert and not at the post, because the form's company lookup and
    // check read them from the row while the user is still choosing. The company and category
    // codes are left for the user.
    q.fieldByName(QStringLiteral("ID_PARAMETROS_PEDIDO_FROTAS"))
        .setValue(ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_PARAMETROS_PEDIDO_FROTAS")));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA_PARAMETROS")).setValue(editor().empresa());
}

}  // namespace transport
