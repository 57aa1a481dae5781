/*
 * Builds the trip closing tab: settings bound to the main record, a list of expense accounts, and
 * two lists of commission deduction accounts and permitted users. The constructor prepares
 * queries, update statements and the sub-form, while constroiConteudo creates the grid and
 * remaining controls, so it has to run before aplicaTravas. Expense rows use cached updates: the
 * before-post handler fills key and company, and the after-post handler stores the row at once
 * unless the sub-form is open and saves it itself. reabreListas reloads the lists for a company,
 * and aplicaTravas settles what may be edited.
 */
#include "transport/editor/tabfechamentoviagem.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabfechamentoviagemcontadespesa.h"
#include "transport/editor/tabfechamentoviagemlistas.h"
#include "transport/editor/tabpermissoeslista.h"
#include "transport/parametrostransportadora.h"

#include "framework/dbgrid.h"
#include "framework/savetransaction.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/habilitacontroles.h"
#include "platform/ui/popupmenu.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

// Members are initialised in the order the class declares them, not the order written here. The
// group, the panel and the page control must be declared in that sequence, as each is the parent
// of the next, and each query must come before its data source.
AbaFechamentoViagem::AbaFechamentoViagem(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabFechamentoViagem", "Fechamento Viagem")
    , grpDeducaoComissao(new QGroupBox(this))
    , Pnl_ContaUsuario(new QWidget(grpDeducaoComissao))
    , PgcContaContabeisUsuario(new QTabWidget(Pnl_ContaUsuario))
    , TbSControleComissao(pagina(PgcContaContabeisUsuario, "TbSControleComissao",
                                 "Contas Contábeis de Despesa dedutíveis da Comissão"))
    , TbSPermissaoUsuario(pagina(PgcContaContabeisUsuario, "TbSPermissaoUsuario", "Usuários Permitidos"))
    , Q_TipoDespesa(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_TipoDespesa(std::make_unique<db::DataSource>(Q_TipoDespesa.get()))
    , Q_ContasDespesa(std::make_unique<db::Query>(kDatabaseAlias))
    , UPD_ContasDespesa(std::make_unique<db::UpdateSql>())
    , DS_ContasDespesa(std::make_unique<db::DataSource>(Q_ContasDespesa.get()))
    , Q_ContaDedutivaComissao(new ListaImediata(editor, definicaoContasDedutiveis([&editor] { return editor.empresa(); }), this))
    , Q_PermissaoUsuario(new ListaImediata(editor, definicaoUsuariosPermitidos(), this))
{
    grpDeducaoComissao->setObjectName(QStringLiteral("grpDeducaoComissao"));
    Pnl_ContaUsuario->setObjectName(QStringLiteral("Pnl_ContaUsuario"));
    PgcContaContabeisUsuario->setObjectName(QStringLiteral("PgcContaContabeisUsuario"));
    auto* moldura = new QVBoxLayout(grpDeducaoComissao);
    auto* painel = new QVBoxLayout(Pnl_ContaUsuario);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(PgcContaContabeisUsuario);
    moldura->addWidget(Pnl_ContaUsuario, 1);
    layout()->addWidget(grpDeducaoComissao);

    // A fixed list that gives the stored expense type its label, so that code 1 reads DESCARGAS. A
    // new type needs another select here to be shown by name.
    Q_TipoDespesa->setSql({QStringLiteral("select 0 TIPO_DESPESA, 'OUTROS' DESC_TIPO_DESPESA from dual"),
                           QStringLiteral("union"),
                           QStringLiteral("select 1 TIPO_DESPESA, 'DESCARGAS' DESC_TIPO_DESPESA from dual"),
                           QStringLiteral("union"),
                           QStringLiteral("select 2 TIPO_DESPESA, 'PEDAGIOS' DESC_TIPO_DESPESA from dual")});

    db::Query& contas = *Q_ContasDespesa;
    // The join brings in the account's number and description for display. They belong to
    // CONTA_CONTABIL, which is why the insert and update statements below leave them out.
    contas.setSql({QStringLiteral("select PCD.ID_PARAMETRO_CONTA_DESPESA, PCD.CODIGO_EMPRESA, PCD.CODIGO_CONTA_CONTABIL,"),
                   QStringLiteral("       PCD.TIPO_DESPESA, CC.CONTA, CC.DESCRICAO"),
                   QStringLiteral("  from KORVA_VEN.PARAMETRO_CONTA_DESPESA PCD, KORVA_FIS.CONTA_CONTABIL CC"),
                   QStringLiteral(" where CC.CODIGO_CONTA_CONTABIL = PCD.CODIGO_CONTA_CONTABIL"),
                   QStringLiteral("   and PCD.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    UPD_ContasDespesa->setInsertSql(
        {QStringLiteral("insert into KORVA_VEN.PARAMETRO_CONTA_DESPESA"),
         QStringLiteral("  (ID_PARAMETRO_CONTA_DESPESA, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL, TIPO_DESPESA)"),
         QStringLiteral("values (:ID_PARAMETRO_CONTA_DESPESA, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL, :TIPO_DESPESA)")});
    // The row is found by its OLD_ key although the key is also written. Both agree because the
    // before-post handler assigns a key only to inserted rows.
    UPD_ContasDespesa->setModifySql(
        {QStringLiteral("update KORVA_VEN.PARAMETRO_CONTA_DESPESA"),
         QStringLiteral("   set ID_PARAMETRO_CONTA_DESPESA = :ID_PARAMETRO_CONTA_DESPESA, CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
         QStringLiteral("       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, TIPO_DESPESA = :TIPO_DESPESA"),
         QStringLiteral(" where ID_PARAMETRO_CONTA_DESPESA = :OLD_ID_PARAMETRO_CONTA_DESPESA")});
    UPD_ContasDespesa->setDeleteSql({QStringLiteral("delete from KORVA_VEN.PARAMETRO_CONTA_DESPESA"),
                                     QStringLiteral(" where ID_PARAMETRO_CONTA_DESPESA = :OLD_ID_PARAMETRO_CONTA_DESPESA")});
    // A post changes only the cached row; the database is reached when applyUpdates runs the
    // statements of UPD_ContasDespesa.
    contas.setCachedUpdates(true);
    contas.setUpdateObject(UPD_ContasDespesa.get());
    contas.events().beforePost = [this](db::Query& q) { Q_ContasDespesaBeforePost(q); };
    contas.events().afterPost = [this](db::Query&) { Q_ContasDespesaAfterPost(); };

    // Created last because it takes references to both data sources. Inside the lambda,
    // this->editor() is written out because the constructor's parameter hides the method of the
    // same name.
    F_ParametrosTransportadoraDetalheContaDespesa = std::make_unique<TF_ParametrosTransportadoraDetalheContaDespesa>(
        *DS_ContasDespesa, *DS_TipoDespesa, [this] { return this->editor().empresa(); }, &editor);
}

AbaFechamentoViagem::~AbaFechamentoViagem()
{
    // The grid is a child widget, so Qt deletes it in the base class destructor, after this
    // class's data sources are gone. Detaching it first keeps it from using a destroyed source.
    // The test covers a tab destroyed before its grid was made.
    if (cxGridContasDespesa)
        cxGridContasDespesa->setDataSource(nullptr);
    // The sub-form holds references to the data sources, so it is destroyed explicitly while they
    // still exist, whatever the declaration order.
    F_ParametrosTransportadoraDetalheContaDespesa.reset();
}

void AbaFechamentoViagem::constroiConteudo()
{
    // The constructor has already added the deduction group to this layout. Inserting at positions
    // 0 and 1 therefore places the settings strip and the expense accounts above it.
    auto* layoutAba = static_cast<QVBoxLayout*>(layout());
    layoutAba->insertWidget(0, constroiFaixa());
    layoutAba->insertWidget(1, constroiContasDespesa(), 1);

    DBCkBComissoaMotorista = new ui::TDBCheckBox(
        QStringLiteral("DBCkBComissoaMotorista"),
        QStringLiteral("Ativar dedução automática de Comissão Motorista com base em Contas Contábeis"), grpDeducaoComissao);
    DBCkBComissoaMotorista->setDataSource(editor().lista().DS_MainTable.get());
    DBCkBComissoaMotorista->setDataField(QStringLiteral("ATIVAR_DEDUCAO_COMISSAO"));
    // The check box goes into the group but outside Pnl_ContaUsuario, so disabling the panel does
    // not disable the switch that controls it.
    static_cast<QVBoxLayout*>(grpDeducaoComissao->layout())->insertWidget(0, DBCkBComissoaMotorista);
    // QCheckBox::clicked follows the user's click and not a setChecked call, so loading a record
    // does not run this. The state for a loaded record is set by aplicaTravas.
    ui::connectGuarded(DBCkBComissoaMotorista, &QCheckBox::clicked, this, [this] {
        if (editor().lista().MainTable->isEditing() && editor().isVisible())
            ui::HabilitaControles(Pnl_ContaUsuario, DBCkBComissoaMotorista->isChecked());
    });
    Q_ContaDedutivaComissao->constroi(TbSControleComissao, static_cast<QVBoxLayout*>(TbSControleComissao->layout()));
    Q_PermissaoUsuario->constroi(TbSPermissaoUsuario, static_cast<QVBoxLayout*>(TbSPermissaoUsuario->layout()));
}

QWidget* AbaFechamentoViagem::constroiFaixa()
{
    auto* faixa = new QWidget(this);
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    rdgBaseCalculoComissao = new ui::TDBRadioGroup(QStringLiteral("rdgBaseCalculoComissao"),
                                                   QStringLiteral("Base para Cálculo da Comissão Motorista"), faixa);
    // Captions and stored values are paired by position: choosing "Valor do Frete Líquido" stores
    // FR. Reordering one list without the other would change the meaning of saved records.
    rdgBaseCalculoComissao->setItems({QStringLiteral("Valor Faturamento"), QStringLiteral("Valor do Frete Líquido")});
    rdgBaseCalculoComissao->setValues({QStringLiteral("FA"), QStringLiteral("FR")});
    rdgBaseCalculoComissao->setColumns(2);
    rdgBaseCalculoComissao->setDataSource(editor().lista().DS_MainTable.get());
    rdgBaseCalculoComissao->setDataField(QStringLiteral("BASE_CALCULO_COMISSAO"));
    DBChkUtilizaPlanejamentoViagem = new ui::TDBCheckBox(QStringLiteral("DBChkUtilizaPlanejamentoViagem"),
                                                         QStringLiteral("Utiliza Planejamento Viagem"), faixa);
    DBChkUtilizaPlanejamentoViagem->setDataSource(editor().lista().DS_MainTable.get());
    DBChkUtilizaPlanejamentoViagem->setDataField(QStringLiteral("UTILIZA_PLANEJAMENTO_VIAGEM"));
    DBChkWorkFlowFechamentoViagem = new ui::TDBCheckBox(QStringLiteral("DBChkWorkFlowFechamentoViagem"),
                                                        QStringLiteral("Utiliza WorkFlow para Aprovação de Fechamento"), faixa);
    DBChkWorkFlowFechamentoViagem->setDataSource(editor().lista().DS_MainTable.get());
    DBChkWorkFlowFechamentoViagem->setDataField(QStringLiteral("CTE_UTILIZA_WORKFLOW_FE_VIAGEM"));
    linha->addWidget(rdgBaseCalculoComissao, 1);
    auto* chaves = new QVBoxLayout;
    chaves->addWidget(DBChkUtilizaPlanejamentoViagem);
    chaves->addWidget(DBChkWorkFlowFechamentoViagem);
    linha->addLayout(chaves);
    return faixa;
}

QWidget* AbaFechamentoViagem::constroiContasDespesa()
{
    auto* grupo = new QGroupBox(QStringLiteral("Contas de Despesa que Deduzem o Resultado da Viagem"), this);
    grupo->setObjectName(QStringLiteral("grpContasDespesa"));
    cxGridContasDespesa = new framework::TDBGrid(QStringLiteral("cxGridContasDespesa"), grupo);
    // Account number and description are read-only because they come from the join and no update
    // statement writes them. The expense type is left editable in the grid, and such an edit is
    // stored by the after-post handler.
    cxGridContasDespesa->addColumn(QStringLiteral("cxGridContasDespesaConta"), QStringLiteral("CONTA"),
                                   QStringLiteral("Conta"), 90)
        ->setReadOnly(true);
    cxGridContasDespesa->addColumn(QStringLiteral("cxGridContasDespesaDescricao"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("Descrição"), 300)
        ->setReadOnly(true);
    cxGridContasDespesa
        ->addColumn(QStringLiteral("cxGridContasDespesaTipo"), QStringLiteral("TIPO_DESPESA"),
                    QStringLiteral("Tipo Despesa"), 120)
        ->setLookupSource(DS_TipoDespesa.get(), QStringLiteral("TIPO_DESPESA"), QStringLiteral("DESC_TIPO_DESPESA"));
    cxGridContasDespesa->setDataSource(DS_ContasDespesa.get());

    BotoesSubLista::Definicao d;
    d.lista = Q_ContasDespesa.get();
    d.formulario = [this]() -> framework::TF_DetailGrid5& { return *F_ParametrosTransportadoraDetalheContaDespesa; };
    d.inclui = {"B_IncluirContaContabilDespesa", QStringLiteral("Inclui Conta Contábil")};
    d.altera = {"B_AlterarContaContabilDespesa", QStringLiteral("Alterar Conta Contábil")};
    d.exclui = {"B_ExcluirContaContabilDespesa", QStringLiteral("Exclui Conta Contábil")};
    d.alteraSoComLinha = true;
    // Nothing to delete in an empty list.
    d.permite = [this](OperacaoSubLista operacao) {
        // Operations other than Exclui pass whatever the list holds. The test of active() comes
        // first so that isEmpty() is not asked of a closed query.
        return operacao != OperacaoSubLista::Exclui || (Q_ContasDespesa->active() && !Q_ContasDespesa->isEmpty());
    };
    botoesContasDespesa = new BotoesSubLista(editor(), std::move(d), grupo);
    PopupMenuContasDespesa = new ui::PopupMenu(QStringLiteral("PopupMenuContasDespesa"), grupo);
    botoesContasDespesa->ligaGrade(cxGridContasDespesa, PopupMenuContasDespesa, "AdicionaContasDespesa", nullptr,
                                   "ExcluiContasDespesa");

    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(cxGridContasDespesa, 1);
    linha->addLayout(botoesContasDespesa->criaFaixa());
    return grupo;
}

// --- lists ------------------------------------------------------------------------

void AbaFechamentoViagem::reabreListas(double empresa)
{
    // The types are reopened before the accounts, so the labels are there when the grid shows its
    // rows.
    Q_TipoDespesa->close();
    Q_TipoDespesa->open();
    Q_ContasDespesa->close();
    // The company is set between close and open because the query reads its parameter when it
    // opens; changing it later would leave the former company's rows in the grid.
    Q_ContasDespesa->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_ContasDespesa->open();
    Q_PermissaoUsuario->reabre(empresa);
    Q_ContaDedutivaComissao->reabre(empresa);
}

void AbaFechamentoViagem::Q_ContasDespesaBeforePost(db::Query& q)
{
    // A stored row keeps its key.
    if (q.state() != db::DataSetState::Insert)
        return;
    // The number is drawn from the sequence at posting, so an insert that is cancelled uses none
    // up.
    q.fieldByName(QStringLiteral("ID_PARAMETRO_CONTA_DESPESA"))
        .setValue(ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_PARAMETRO_CONTA_DESPESA")));
    // Without the editor's company the new row would not match the query's filter and would be
    // missing after the next reopening.
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(editor().empresa());
}

// Stores a row posted outside the sub-form, such as a type changed in the grid or an edit finished
// by postaListas.
void AbaFechamentoViagem::Q_ContasDespesaAfterPost()
{
    // The sub-form saves its row in a transaction of its own.
    if (F_ParametrosTransportadoraDetalheContaDespesa->isVisible())
        return;
    db::Query& q = *Q_ContasDespesa;
    // The change is applied in a transaction of its own, independent of saving the main record.
    // The second lambda discards the cached change, so a row that could not be stored does not
    // stay pending.
    framework::inTransaction(q, [&q] { q.applyUpdates(); }, [&q] { q.cancelUpdates(); });
}

// The order of steps decides the result. The panel holding both lists is switched by the deduction
// flag after the first lock, which could enable controls again, so the lock is repeated at the
// end. With NO_Update set and the flag at 1, the panel is enabled and both lists are then locked
// once more.
void AbaFechamentoViagem::aplicaTravas()
{
    const bool somenteLeitura = editor().NO_Update;
    Q_ContaDedutivaComissao->trava(somenteLeitura);
    Q_PermissaoUsuario->trava(somenteLeitura);
    botoesContasDespesa->habilita(!somenteLeitura);
    cxGridContasDespesa->setReadOnly(somenteLeitura);

    const db::Field& deducao = editor().lista().MainTable->fieldByName(QStringLiteral("ATIVAR_DEDUCAO_COMISSAO"));
    // Only a stored 1 enables the panel; 0 and null both count as deduction switched off.
    ui::HabilitaControles(Pnl_ContaUsuario, !deducao.isNull() && deducao.asFloat() == 1);
    // Enabled whatever the flag says, so that a deduction switched off can be switched on again.
    // The click handler changes the panel only while the main record is being edited.
    DBCkBComissoaMotorista->setEnabled(true);
    if (somenteLeitura) {
        Q_ContaDedutivaComissao->trava(true);
        Q_PermissaoUsuario->trava(true);
    }
}

void AbaFechamentoViagem::postaListas()
{
    // Finishes an edit still open in the grid. The post runs both handlers, so with the sub-form
    // closed the row is also written to the database here.
    if (Q_ContasDespesa->active() && Q_ContasDespesa->isEditing())
        Q_ContasDespesa->post();
}

void AbaFechamentoViagem::fechaListas()
{
    // Posting comes first so that an unfinished row is not left behind; if the post throws, the
    // type list stays open.
    postaListas();
    Q_TipoDespesa->close();
}

}  // namespace transport
