/*
 * Builds the editor of one parameters record, with the company box above ten tabs, and leads the
 * record through showing, tab changes, saving and closing. The integration columns live in a
 * second query, MainTable2 of the list form, which has to be opened, stored and cancelled
 * alongside the record. The loops over abas_ let the tabs do their part at each stage. Saving has
 * a fixed order: pending list rows, exit checks, the record, then the integration columns, which
 * need the record's row to exist. An exception at one step keeps the later ones from running.
 */
#include "transport/editor/parametrotransportadoradetalhe.h"

#include "transport/editor/tabcce.h"
#include "transport/editor/tabcte.h"
#include "transport/editor/tabdespesaseguro.h"
#include "transport/editor/tabdocumentos.h"
#include "transport/editor/tabfechamentoviagem.h"
#include "transport/editor/tabimpostos.h"
#include "transport/editor/tabintegracao.h"
#include "transport/editor/tabpedido.h"
#include "transport/editor/tabpermissoes.h"
#include "transport/editor/tabviagemctefrota.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "framework/savetransaction.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/focushold.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The label shown is the code in brackets before the name; to_char with '09' keeps a blank for the
// sign, so company 7 named ABC reads "( 07) ABC". The order uses the table's own column, so the
// list sorts by name and not by that label. Only companies the permission function answers with 1
// appear.
const QStringList& empresaSql()
{
    static const QStringList sql{
        QStringLiteral("select  codigo_empresa, razao_social nome,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
        QStringLiteral("from korva_fis.empresa"),
        QStringLiteral("where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"),
        QStringLiteral("order by empresa.razao_social"),
    };
    return sql;
}

}  // namespace

TF_ParametroTransportadoraDetalhe::TF_ParametroTransportadoraDetalhe(TF_ParametrosTransportadora& lista)
    : TF_DetailGrid5(&lista)
    , Q_Empresa(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_Empresa(std::make_unique<db::DataSource>(Q_Empresa.get()))
    , DBLookupComboBox1(nullptr)
    , pgcParametros(nullptr)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_ParametroTransportadoraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes de Transportes"));
    resize(813, 697);
    // Only the text is set here; FormShow() opens the query.
    Q_Empresa->setSql(empresaSql());

    auto* cabecalho = new QWidget(clientArea());
    cabecalho->setFixedHeight(26);
    auto* linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(8, 2, 8, 2);
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), cabecalho));
    DBLookupComboBox1 = new ui::TDBLookupComboBox(QStringLiteral("DBLookupComboBox1"), cabecalho);
    DBLookupComboBox1->setMinimumWidth(420);
    DBLookupComboBox1->setDataSource(lista.DS_MainTable.get());
    DBLookupComboBox1->setDataField(kCodigoEmpresa);
    DBLookupComboBox1->setListSource(DS_Empresa.get());
    DBLookupComboBox1->setKeyField(kCodigoEmpresa);
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    linha->addWidget(DBLookupComboBox1);
    linha->addStretch(1);

    pgcParametros = new QTabWidget(clientArea());
    pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    tabCTe = new AbaCTe(*this);
    tbsImpostos = new AbaImpostos(*this);
    tbsUsuarios = new AbaPermissoes(*this);
    tabParametrosPedidoFrota = new AbaViagemCTeFrota(*this);
    tabFechamentoViagem = new AbaFechamentoViagem(*this);
    tabDocumentos = new AbaDocumentos(*this);
    TbsCCeGeral = new AbaCCe(*this);
    tabDespesaSeguro = new AbaDespesaSeguro(*this);
    tabPedido = new AbaPedido(*this);
    TbS_Integracao = new AbaIntegracao(*this);
    // This order is both the order of the tabs on screen and the order in which the loops below
    // call them.
    abas_ = {tabCTe,        tbsImpostos, tbsUsuarios,      tabParametrosPedidoFrota, tabFechamentoViagem,
             tabDocumentos, TbsCCeGeral, tabDespesaSeguro, tabPedido,                TbS_Integracao};
    // addTab() makes the tab widget the parent of each page.
    for (AbaParametros* aba : abas_)
        pgcParametros->addTab(aba, aba->titulo());

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cabecalho);
    layout->addWidget(pgcParametros, 1);

    FirstTabField = DBLookupComboBox1;
    // A stored record is an existing one: a sub-list or the FTP test saves a
    // new record and goes on editing it, and its company, now the key of a
    // row and of the lists written for it, must no longer change.
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            travaControle(DBLookupComboBox1, true);
    };
    // The choice is taken up in two ways: through the filter when the box is left, and through
    // activated when an entry is picked. Both end in DBLookupComboBox1CloseUp().
    DBLookupComboBox1->installEventFilter(this);
    ui::connectGuarded(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
                       &TF_ParametroTransportadoraDetalhe::DBLookupComboBox1CloseUp);
    // Connected only after the pages were added: the first addTab() already emits currentChanged,
    // and the handler would then run in a half-built form.
    ui::connectGuarded(pgcParametros, &QTabWidget::currentChanged, this,
                       &TF_ParametroTransportadoraDetalhe::pgcParametrosChange);
}

// The query and its data source are members and are destroyed right after this body, while the
// combo is a child widget that the base class deletes later.
TF_ParametroTransportadoraDetalhe::~TF_ParametroTransportadoraDetalhe()
{
    // The combo's list goes before the query behind it.
    DBLookupComboBox1->setListSource(nullptr);
}

// Read from the record at each call, so it follows a company chosen during an insert.
double TF_ParametroTransportadoraDetalhe::empresa() const
{
    return lista_.MainTable->fieldByName(kCodigoEmpresa).asFloat();
}

// Switches a page without running the change handler. For pgcParametros that handler could put
// MainTable2 into edit or store it, which a switch made by code must not do. The page still
// changes, as only the signals of the tab widget itself are blocked, until the end of this
// function.
void TF_ParametroTransportadoraDetalhe::mostraPagina(QTabWidget* paginas, QWidget* pagina)
{
    const QSignalBlocker semAviso(paginas);
    paginas->setCurrentWidget(pagina);
}

// --- showing ----------------------------------------------------------------------

void TF_ParametroTransportadoraDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable)
        return;
    // Opened at the first showing and kept open, so later showings use the same rows.
    if (!Q_Empresa->active())
        Q_Empresa->open();
    // The company can be chosen only for a new record; a stored one opens with the box locked.
    travaControle(DBLookupComboBox1, MainTable->state() == db::DataSetState::Edit);
    for (AbaParametros* aba : abas_)
        aba->reabreListasAoMostrar();
    // The editor starts each showing on its first pages, whatever was open the last time.
    mostraPagina(pgcParametros, tabCTe);
    mostraPagina(tbsUsuarios->PageControl2, tbsUsuarios->tab2ViaDocumentos);
    mostraPagina(tabCTe->pgcCTe, tabCTe->tabGeralCTe);

    db::Query& integracao = *lista_.MainTable2;
    // The parameter counts only when the query opens, so a query left open from the previous
    // record must be closed first.
    integracao.close();
    integracao.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa());
    integracao.open();

    // Tabs that are not built yet are passed over here.
    for (AbaParametros* aba : abas_)
        if (aba->construida())
            aba->aplicaTravas();
    if (MainTable->state() == db::DataSetState::Insert)
        return;
    for (AbaParametros* aba : abas_) {
        // The try stands inside the loop, so an abort in one tab does not keep the remaining tabs
        // from being checked. Other exceptions still leave FormShow().
        try {
            aba->verificaRegistro();
        } catch (const ui::SilentAbort&) {
            // The check told the user; the showing goes on.
        }
    }
}

// --- tabs and company -------------------------------------------------------------------

void TF_ParametroTransportadoraDetalhe::pgcParametrosChange()
{
    mostraPagina(tbsImpostos->pgImpostos, tbsImpostos->tbTerceiros);
    if (!NO_Update) {
        db::Query& integracao = *lista_.MainTable2;
        if (pgcParametros->currentWidget() == TbS_Integracao) {
            // Entering the integration tab starts the edit, so that its fields can be typed into
            // at once.
            if (integracao.state() != db::DataSetState::Edit)
                integracao.edit();
        } else if (integracao.state() == db::DataSetState::Edit) {
            // Leaving the tab stores its columns right away, ahead of the save button. A query in
            // Insert is not stored here; it waits for gravaIntegracaoPendente(), after the record
            // itself is saved.
            gravaIntegracao();
        }
    }
    if (pgcParametros->currentWidget() == tabFechamentoViagem)
        mostraPagina(tabFechamentoViagem->PgcContaContabeisUsuario, tabFechamentoViagem->TbSControleComissao);
}

void TF_ParametroTransportadoraDetalhe::DBLookupComboBox1CloseUp()
{
    if (!MainTable || MainTable->state() != db::DataSetState::Insert)
        return;
    // Only a company the user chose: leaving the box without a choice
    // keeps the record's company.
    const QVariant escolhida = DBLookupComboBox1->keyValue();
    // locate() is more than a test: it moves Q_Empresa to the chosen row, from which the next
    // statement reads the code.
    if (escolhida.isNull() || !Q_Empresa->locate(kCodigoEmpresa, {escolhida}))
        return;
    MainTable->fieldByName(kCodigoEmpresa).setValue(Q_Empresa->fieldByName(kCodigoEmpresa).value());
    // Picking an entry and then leaving the box comes here twice, so empresaAlterada() has to bear
    // being called again for the same company.
    for (AbaParametros* aba : abas_)
        aba->empresaAlterada();
}

bool TF_ParametroTransportadoraDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBLookupComboBox1 && event->type() == QEvent::FocusOut &&
        ui::leavesControl(static_cast<QFocusEvent*>(event)))
        ui::guarded([this] { DBLookupComboBox1CloseUp(); });
    // The event goes on to the base class in every case; the filter only watches it.
    return TF_DetailGrid5::eventFilter(watched, event);
}

// --- integration columns ----------------------------------------------------------

void TF_ParametroTransportadoraDetalhe::gravaIntegracao()
{
    db::Query& integracao = *lista_.MainTable2;
    if (integracao.state() != db::DataSetState::Edit)
        integracao.edit();
    framework::inTransaction(
        integracao,
        [&integracao] {
            // post() ends the edit of the row and applyUpdates() sends it to the database; both
            // run inside the transaction.
            integracao.post();
            integracao.applyUpdates();
        },
        [&integracao] { integracao.edit(); });
}

// Must run after Grava(), because the integration columns are written onto the record's stored
// row. The two tests work in sequence: the first step turns typing held in Insert into an Edit on
// that row, and the second stores it. When nothing was typed the query ends up browsing and
// nothing is written.
void TF_ParametroTransportadoraDetalhe::gravaIntegracaoPendente()
{
    if (lista_.MainTable2->state() == db::DataSetState::Insert)
        levaIntegracaoAoRegistro();
    if (lista_.MainTable2->state() == db::DataSetState::Edit)
        gravaIntegracao();
}

void TF_ParametroTransportadoraDetalhe::levaIntegracaoAoRegistro()
{
    // A new record's MainTable2 was opened before the record had a row and
    // holds the typing in a row of its own, which its update object would
    // not write: the typing goes onto the row just stored.
    db::Query& integracao = *lista_.MainTable2;
    // Copied before cancel(), which throws the typed row away.
    std::vector<std::pair<QString, QVariant>> digitados;
    for (int i = 0; i < integracao.fieldCount(); ++i) {
        const db::Field& campo = integracao.field(i);
        // The company is left out because the stored row already has its own, and nulls because
        // nothing was typed there. With the company 5, one column "A" and one null, only "A" is
        // carried over.
        if (!campo.isNull() && campo.fieldName().compare(kCodigoEmpresa, Qt::CaseInsensitive) != 0)
            digitados.emplace_back(campo.fieldName(), campo.value());
    }
    integracao.cancel();
    integracao.close();
    // The record has its row by now, so reopening with its company can fetch that row for the edit
    // below.
    integracao.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa());
    integracao.open();
    // Without a row or without typing the query stays browsing, and the caller then has nothing to
    // store.
    if (integracao.isEmpty() || digitados.empty())
        return;
    // The values are only set here; gravaIntegracaoPendente() goes on to post them.
    integracao.edit();
    for (const auto& [nome, valor] : digitados)
        integracao.fieldByName(nome).setValue(valor);
}

// --- buttons and closing ------------------------------------------------------------

void TF_ParametroTransportadoraDetalhe::B_GravaClick()
{
    // Rows still being edited in the tabs' lists are posted first, before the record's own checks
    // and save.
    for (AbaParametros* aba : abas_)
        aba->postaListas();
    // Runs the exit checks of the fields. One that aborts skips the save and the closing, and the
    // editor stays open.
    ExecutaOnExit();
    Grava();
    // The integration columns are stored before the editor closes: when the
    // database refuses them it stays open with what was typed.
    gravaIntegracaoPendente();
    close();
}

void TF_ParametroTransportadoraDetalhe::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    // "Novo" saves: the integration typed for this record is kept too, not
    // dropped by the showing for the new one.
    gravaIntegracaoPendente();
    Novo();
    // Runs the showing again for the new record, so that lists, pages and MainTable2 no longer
    // hold the previous one.
    if (OnShow)
        OnShow(B_Novo);
    // Storing the previous record locked the box through OnCommit; the new record needs it free
    // for choosing a company.
    travaControle(DBLookupComboBox1, false);
}

void TF_ParametroTransportadoraDetalhe::B_SairClick()
{
    // As in B_GravaClick(), the list rows are posted before the base class begins to close.
    for (AbaParametros* aba : abas_)
        aba->postaListas();
    TF_DetailGrid5::B_SairClick();
}

void TF_ParametroTransportadoraDetalhe::FormClose(bool& CanClose)
{
    // The base close, with the integration columns typed and not stored
    // counted as a change of the record: the one question covers both, so
    // that leaving does not drop them without a word.
    if (MainTable && !NO_Update) {
        // The exit checks run before the comparison, so that what they write into the record
        // counts as a change too.
        if (MainTable->isEditing())
            ExecutaOnExit();
        db::Query& integracao = *lista_.MainTable2;
        // Two kinds of change count: updates posted to the cache but not yet applied, and a
        // current row that differs while it is still being edited.
        const bool registroAlterado =
            (MainTable->cachedUpdates() && MainTable->updatesPending()) || RegistroModificado(MainTable);
        const bool integracaoAlterada = integracao.isEditing() && RegistroModificado(&integracao);
        if (registroAlterado || integracaoAlterada) {
            switch (ui::messageBox(siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), ui::MessageKind::Confirmation,
                                   ui::Buttons::YesNoCancel)) {
            case ui::mrYes:
                // Grava() runs only when the record itself changed; typing in the integration
                // columns alone is stored without saving the record again.
                if (registroAlterado)
                    Grava();
                gravaIntegracaoPendente();
                break;
            case ui::mrNo:
                if (registroAlterado)
                    Cancela();
                // Typing in MainTable2 is dropped separately, since it is a query of its own
                // beside the record.
                if (integracao.isEditing())
                    integracao.cancel();
                break;
            // Cancel, like any answer other than yes or no, keeps the editor open with nothing
            // stored or dropped.
            default:
                CanClose = false;
                break;
            }
        }
    }
    // Kept open by the user: the lists stay open with it.
    if (!CanClose)
        return;
    // Reached also when no question was asked, for example with NO_Update set, so the lists are
    // closed whenever the editor really closes.
    for (AbaParametros* aba : abas_)
        aba->fechaListas();
}

}  // namespace transport
