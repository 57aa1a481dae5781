/*
 * Runs a tab whose inner pages are built late. constroiConteudo builds the first page and records
 * the other four with their builders; eventFilter sees a page's first show and constroiPagina
 * builds it and drops it from the pending list. The lock rules run from aplicaTravas, and again
 * for the cold-chain page when it is built with the editor already visible. Values live in the
 * list's MainTable, so a company change can re-check the refund account there whether or not its
 * page exists.
 */
#include "transport/editor/tabcte.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabcte_campos.h"
#include "transport/editor/tabcte_tarifas.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "framework/globaldialogs.h"
#include "library/databaseroutines.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The substitution fields an observation may carry; this library stores them as typed.
const QString kCamposSubstituicao = QStringLiteral(
    "SELECT '<placa>' \"Campo\", 'Placa do Veículo' \"Significado\" FROM DUAL\n"
    "UNION\nSELECT '<nome_motorista>' \"Campo\", 'Nome do Motorista' \"Significado\" FROM DUAL\n"
    "UNION\nSELECT '<tarifa>' \"Campo\", 'Valor Tarifa' \"Significado\" FROM DUAL\n"
    "ORDER BY \"Campo\"");

constexpr int kIniciado = 1;
constexpr double kDiasAlertaPadrao = 30;

}  // namespace

// Members are initialised in the header's order, not in the order written here: pgcCTe must stay
// declared before its pages, and tabFinanceiroCTe before Tarifas, which takes it as an argument.
AbaCTe::AbaCTe(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabCTe", "CTe")
    , pgcCTe(paginas("pgcCTe"))
    , tabGeralCTe(pagina(pgcCTe, "tabGeralCTe", "Geral"))
    , tabFinanceiroCTe(pagina(pgcCTe, "tabFinanceiroCTe", "Financeiro"))
    , TabSheet4(pagina(pgcCTe, "TabSheet4", "Observações Gerais"))
    , tabFaturamento(pagina(pgcCTe, "tabFaturamento", "Faturamento"))
    , tbControleFrio(pagina(pgcCTe, "tbControleFrio", "Controle de Frio"))
    , Tarifas(new QuadroTarifasSaque(editor, tabFinanceiroCTe))
{
    // Its list is read at every showing; it is placed with the page's controls.
    Tarifas->hide();
}

void AbaCTe::reabreListas(double empresa)
{
    // The fees frame exists from the constructor on, so this works before "Financeiro" has been
    // built.
    Tarifas->reabre(empresa);
}

void AbaCTe::empresaAlterada()
{
    db::Query& registro = *editor().lista().MainTable;
    db::Field& conta = registro.fieldByName(QStringLiteral("CONTA_DEVOLUCAO_FAT_MOTORISTA"));
    // No account stored means nothing to check, and no warning is shown.
    if (conta.isNull())
        return;
    QVariant descricao;
    // Looks the stored key up again among the active accounts open to the new company. A
    // description that comes back null counts as "not usable".
    RetornaValorCampo(QStringLiteral("KORVA_FIS.CONTA_CONTABIL CC"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CC.CODIGO_CONTA_CONTABIL"), descricao, conta.value(),
                      camposcte::condicaoEmpresaConta(editor().empresa()) + QStringLiteral(" AND CC.ATIVA = 1"));
    if (!descricao.isNull())
        return;
    // Key, typed number and description describe one account, so the three are cleared together.
    for (const char* coluna : {"CONTA_DEVOLUCAO_FAT_MOTORISTA", "conta_devolucao_motorista", "DESCR_CONTA_CONTABIL_DEV"})
        registro.fieldByName(QString::fromLatin1(coluna)).clear();
    ui::messageBox(QStringLiteral("Conta Contábil inválido ou não cadastrada, por favor verifique"),
                   ui::MessageKind::Warning, ui::Buttons::Ok);
}

QVBoxLayout* AbaCTe::layoutFinanceiro() const
{
    // The cast is unchecked: the page must keep a QVBoxLayout as its layout.
    return static_cast<QVBoxLayout*>(tabFinanceiroCTe->layout());
}

void AbaCTe::constroiConteudo()
{
    colocaNoFim(tabFinanceiroCTe, Tarifas);
    constroiGeral();
    // A page listed here has not been built yet; its entry names the member that builds it.
    paginasPendentes_ = {{tabFinanceiroCTe, &AbaCTe::constroiFinanceiro},
                         {TabSheet4, &AbaCTe::constroiObservacao},
                         {tabFaturamento, &AbaCTe::constroiFaturamento},
                         {tbControleFrio, &AbaCTe::constroiControleFrio}};
    for (const auto& pendente : paginasPendentes_) {
        pendente.first->installEventFilter(this);
        if (pendente.first->isVisible())
            constroiPagina(pendente.first);
    }
}

void AbaCTe::constroiPagina(QWidget* pagina)
{
    const auto pendente = std::find_if(paginasPendentes_.begin(), paginasPendentes_.end(),
                                       [pagina](const auto& p) { return p.first == pagina; });
    // No entry means the page is already built, or that the widget is not a pending page, so later
    // shows do nothing.
    if (pendente == paginasPendentes_.end())
        return;
    // The builder is copied out first because erase invalidates the iterator. With the entry gone
    // before building starts, a show raised meanwhile cannot build the page twice.
    const auto constroi = pendente->second;
    paginasPendentes_.erase(pendente);
    pagina->removeEventFilter(this);
    (this->*constroi)();
    mostraConstruidos(pagina);
    // aplicaTravas skips the temperatures while their page is unbuilt, so a page that appears
    // later gets its rule here.
    if (pagina == tbControleFrio && editor().isVisible())
        chkUtilizaControleTempClick();
}

// --- lock rules ------------------------------------------------------------------------

void AbaCTe::aplicaTravas()
{
    ckbValidaSeguroMotoristaClick();
    if (chkUtilizaControleTemp)
        chkUtilizaControleTempClick();
}

void AbaCTe::ckbValidaSeguroMotoristaClick()
{
    db::Query& registro = *editor().lista().MainTable;
    db::Field& dias = registro.fieldByName(QStringLiteral("DIAS_ALERTA_VECTO_SEGURO"));
    // Only a new record may change the rule: ticking the box writes 30 days and opens the field,
    // unticking writes 0 and locks it. On a stored record both controls are locked and the days
    // stay as they are.
    if (registro.state() == db::DataSetState::Insert) {
        ckbValidaSeguroMotorista->setEnabled(true);
        const bool valida = ckbValidaSeguroMotorista->isChecked();
        dias.setValue(valida ? kDiasAlertaPadrao : 0);
        travaControle(edtDiasAlertaVectoSeguro, !valida);
    } else {
        ckbValidaSeguroMotorista->setEnabled(false);
        travaControle(edtDiasAlertaVectoSeguro, true);
    }
}

void AbaCTe::Label36Click()
{
    if (ckbValidaSeguroMotorista->isEnabled())
        ckbValidaSeguroMotorista->click();
}

void AbaCTe::chkUtilizaControleTempClick()
{
    // Only the enabled state changes; temperatures already entered stay in the record when the box
    // is unticked. The page must have been built, as its controls are null before that.
    const bool utiliza = chkUtilizaControleTemp->isChecked();
    for (QWidget* temperatura : {edtTempResfIni, edtTempResfFim, edtTempCongMIIni, edtTempCongMIFim, edtTempCongMEIni,
                                 edtTempCongMEFim})
        temperatura->setEnabled(utiliza);
}

// --- observation ---------------------------------------------------------------------

void AbaCTe::bAdicionaVariavelDadosClick()
{
    mmObservacaoCTe->setFocus(Qt::OtherFocusReason);
    const QVariant campo = F_PesquisaGlobal5->Open(kCamposSubstituicao, 1, 2, kIniciado, pgWordSearch, {});
    // Null means no field was chosen, and the memo keeps its text.
    if (campo.isNull())
        return;
    mmObservacaoCTe->insertPlainText(db::variantToText(campo));
}

bool AbaCTe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* pagina = static_cast<QWidget*>(watched);
        // Qt does not support exceptions leaving an event handler, so work started from here goes
        // through guarded. The show event itself is not consumed and still reaches the base class.
        ui::guarded([this, pagina] { constroiPagina(pagina); });
    }
    if (watched == Label36 && event->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { Label36Click(); });
        return true;
    }
    // F3 in the memo, as the button's hint promises.
    if (watched == mmObservacaoCTe && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        ui::guarded([this] { bAdicionaVariavelDadosClick(); });
        // Returning true consumes the key, so the memo does not handle F3 as well.
        return true;
    }
    return AbaParametros::eventFilter(watched, event);
}

}  // namespace transport
