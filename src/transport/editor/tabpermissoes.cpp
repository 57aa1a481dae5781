/*
 * Shows eleven lists of users with permissions, on the pages of an inner tab control, and passes
 * the editor's open, lock, post and close steps on to them. The constructor creates pages and
 * lists from the definitions; constroiConteudo later puts each list's controls on its page. Two
 * lists, for the tabs of the order and trip screens, sit in panels of their own, which a tick box
 * bound to the record enables or disables. Locking joins two sources, the editor's NO_Update and
 * those stored switches, so the order of steps in aplicaTravas matters.
 */
#include "transport/editor/tabpermissoes.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabpermissoesdefinicoes.h"
#include "transport/editor/tabpermissoeslista.h"
#include "transport/parametrostransportadora.h"

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/habilitacontroles.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The cast is unchecked: use it only on widgets whose layout is a QVBoxLayout, such as the panels
// made by area().
QVBoxLayout* layoutDe(QWidget* pagina)
{
    return static_cast<QVBoxLayout*>(pagina->layout());
}

// A panel whose controls a switch enables.
QWidget* area(const char* nome, QWidget* pai)
{
    auto* painel = new QWidget(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto* layout = new QVBoxLayout(painel);
    // Without margins the list in the panel lines up with the controls placed directly on the
    // page.
    layout->setContentsMargins(0, 0, 0, 0);
    return painel;
}

}  // namespace

// Members are initialised in the order of their declaration, so PageControl2 must stay declared
// before the pages that are created on it.
AbaPermissoes::AbaPermissoes(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tbsUsuarios", "Permissões")
    , PageControl2(paginas("PageControl2"))
    , tab2ViaDocumentos(pagina(PageControl2, "tab2ViaDocumentos", "2ª Via Documentos"))
    , tabCteSubstituto(pagina(PageControl2, "tabCteSubstituto", "CTe Substituto"))
    , TabSheet2(pagina(PageControl2, "TabSheet2", "Transferência CTe"))
    , TbsCCE(pagina(PageControl2, "TbsCCE", "CCe"))
    , tabFechamentoPedido(pagina(PageControl2, "tabFechamentoPedido", "Pedido"))
    , tbPermissaoViagem(pagina(PageControl2, "tbPermissaoViagem", "Viagem"))
    , tabAlterarKMPortaria(pagina(PageControl2, "tabAlterarKMPortaria", "Alterar KM Portaria"))
    , tabPermissaoFechamentoViagem(pagina(PageControl2, "tabPermissaoFechamentoViagem", "Fechamento Viagem"))
    , TabSheet3(pagina(PageControl2, "TabSheet3", "Meta Combustível"))
    , TBS_OrdemCarregamento(pagina(PageControl2, "TBS_OrdemCarregamento", "Ordem Carregamento"))
{
    // Each definition is moved into its list, so d must not be read again for a list already made.
    DefinicoesPermissoes d = definicoesPermissoes();
    qryUsuario = new ListaImediata(editor, std::move(d.segundaVia), this);
    Q_UsuarioCTeSubstituto = new ListaImediata(editor, std::move(d.cteSubstituto), this);
    Q_ParametrosUsuarioTransferencia = new ListaImediata(editor, std::move(d.transferencia), this);
    Q_ParametrosUsuarioCCE_CTE = new ListaImediata(editor, std::move(d.cce), this);
    Q_UsuarioFechamentoPedido = new ListaImediata(editor, std::move(d.fechamentoPedido), this);
    Q_PermissaoAbaPedido = new ListaImediata(editor, std::move(d.abaPedido), this);
    Q_PermissaoAbaViagem = new ListaImediata(editor, std::move(d.abaViagem), this);
    Q_UsuarioAlterarKMPortaria = new ListaImediata(editor, std::move(d.alterarKMPortaria), this);
    Q_UsuarioFechamentoViagem = new ListaImediata(editor, std::move(d.fechamentoViagem), this);
    Q_MetaCombustivel = new ListaImediata(editor, std::move(d.metaCombustivel), this);
    Q_PermissaoOrdemCarregamento = new ListaImediata(editor, std::move(d.ordemCarregamento), this);
}

AbaPermissoes::~AbaPermissoes() = default;

// Reopening and locking walk this vector, so a new list must be added here as well as to the
// constructor and to constroiConteudo.
std::vector<ListaImediata*> AbaPermissoes::listas() const
{
    return {qryUsuario,           Q_UsuarioCTeSubstituto,     Q_ParametrosUsuarioTransferencia,
            Q_ParametrosUsuarioCCE_CTE, Q_UsuarioFechamentoPedido, Q_PermissaoAbaPedido,
            Q_PermissaoAbaViagem, Q_UsuarioAlterarKMPortaria, Q_UsuarioFechamentoViagem,
            Q_MetaCombustivel,    Q_PermissaoOrdemCarregamento};
}

void AbaPermissoes::constroiConteudo()
{
    // Nine lists fill a page directly. The two tab-permission lists are left out because they are
    // built further down, inside the panels their switches control.
    const std::pair<ListaImediata*, QWidget*> simples[] = {
        {qryUsuario, tab2ViaDocumentos},
        {Q_UsuarioCTeSubstituto, tabCteSubstituto},
        {Q_ParametrosUsuarioTransferencia, TabSheet2},
        {Q_ParametrosUsuarioCCE_CTE, TbsCCE},
        {Q_UsuarioFechamentoPedido, tabFechamentoPedido},
        {Q_UsuarioAlterarKMPortaria, tabAlterarKMPortaria},
        {Q_UsuarioFechamentoViagem, tabPermissaoFechamentoViagem},
        {Q_MetaCombustivel, TabSheet3},
        {Q_PermissaoOrdemCarregamento, TBS_OrdemCarregamento},
    };
    for (const auto& [lista, pagina] : simples)
        lista->constroi(pagina, layoutDe(pagina));

    // The lower half of "Pedido": the switch above the tab-permission list.
    pnlPermissaoPedidoClient = area("pnlPermissaoPedidoClient", tabFechamentoPedido);
    // The panel is created first because the switch's click handler captures its pointer. The box
    // is a child of the page and not of the panel, so disabling the panel cannot disable the box
    // that turns it on again.
    DBChkPermissaoAbaPedidoCTe = chave("DBChkPermissaoAbaPedidoCTe", "Ativar Permissão por Aba",
                                       "ATIVAR_PERMISSAO_ABA_PEDIDO", pnlPermissaoPedidoClient, tabFechamentoPedido);
    layoutDe(tabFechamentoPedido)->addWidget(DBChkPermissaoAbaPedidoCTe);
    // The stretch of 1 gives the spare height to the panel, while the box above keeps its own.
    layoutDe(tabFechamentoPedido)->addWidget(pnlPermissaoPedidoClient, 1);
    Q_PermissaoAbaPedido->constroi(pnlPermissaoPedidoClient, layoutDe(pnlPermissaoPedidoClient));

    pnlPermissaoViagemClient = area("pnlPermissaoViagemClient", tbPermissaoViagem);
    DBChkPermissaoAbaViagem = chave("DBChkPermissaoAbaViagem", "Permissão por Aba", "ATIVAR_PERMISSAO_ABA_VIAGEM",
                                    pnlPermissaoViagemClient, tbPermissaoViagem);
    layoutDe(tbPermissaoViagem)->addWidget(DBChkPermissaoAbaViagem);
    layoutDe(tbPermissaoViagem)->addWidget(pnlPermissaoViagemClient, 1);
    Q_PermissaoAbaViagem->constroi(pnlPermissaoViagemClient, layoutDe(pnlPermissaoViagemClient));
}

ui::TDBCheckBox* AbaPermissoes::chave(const char* nome, const char* titulo, const char* coluna, QWidget* areaLigada,
                                      QWidget* pai)
{
    auto* caixa = new ui::TDBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    caixa->setDataSource(editor().lista().DS_MainTable.get());
    caixa->setDataField(QString::fromLatin1(coluna));
    ui::connectGuarded(caixa, &QCheckBox::clicked, this, [this, caixa, areaLigada] {
        // A click changes the panel only while the record is in Edit or Insert and the editor is
        // visible. In other states the panel keeps what aplicaTravas gave it.
        const db::DataSetState estado = editor().lista().MainTable->state();
        if ((estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) && editor().isVisible())
            ui::HabilitaControles(areaLigada, caixa->isChecked());
    });
    return caixa;
}

bool AbaPermissoes::ligado(const char* coluna) const
{
    const db::Field& campo = editor().lista().MainTable->fieldByName(QString::fromLatin1(coluna));
    // Only a stored 1 counts as on; null and every other number count as off.
    return !campo.isNull() && campo.asFloat() == 1;
}

void AbaPermissoes::reabreListas(double empresa)
{
    for (ListaImediata* lista : listas())
        lista->reabre(empresa);
}

// Needs the tab's content to be built, since it uses the panels and the boxes. It first locks or
// unlocks all the lists, then sets the two areas from the record.
void AbaPermissoes::aplicaTravas()
{
    const bool somenteLeitura = editor().NO_Update;
    for (ListaImediata* lista : listas())
        lista->trava(somenteLeitura);
    // The switched areas follow the stored switches; the boxes stay usable.
    ui::HabilitaControles(pnlPermissaoPedidoClient, ligado("ATIVAR_PERMISSAO_ABA_PEDIDO"));
    DBChkPermissaoAbaPedidoCTe->setEnabled(true);
    ui::HabilitaControles(pnlPermissaoViagemClient, ligado("ATIVAR_PERMISSAO_ABA_VIAGEM"));
    DBChkPermissaoAbaViagem->setEnabled(true);
    // The areas were set after the first round of locks, so a stored switch of 1 could make the
    // controls of these two lists usable again. Locking them once more lets read-only win over the
    // switch.
    if (somenteLeitura) {
        Q_PermissaoAbaPedido->trava(true);
        Q_PermissaoAbaViagem->trava(true);
    }
}

void AbaPermissoes::postaListas()
{
    // Posts the order closing list, whose flags are edited in the grid; the two tab-permission
    // lists are posted in fechaListas.
    Q_UsuarioFechamentoPedido->posta();
}

void AbaPermissoes::fechaListas()
{
    // Posting comes before the loop because both lists are closed in it, and a row still being
    // edited has to be written first.
    Q_PermissaoAbaPedido->posta();
    Q_PermissaoAbaViagem->posta();
    for (ListaImediata* lista : {Q_UsuarioCTeSubstituto, qryUsuario, Q_ParametrosUsuarioTransferencia,
                                 Q_ParametrosUsuarioCCE_CTE, Q_PermissaoAbaPedido, Q_PermissaoAbaViagem})
        lista->fecha();
}

}  // namespace transport
