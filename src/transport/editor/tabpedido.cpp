/*
 * Binds the order options to the parameters record of the list screen and keeps the day count in
 * step with automatic closing. The controls reach the record's fields through DS_MainTable.
 * Loading the locks, clicking a connected box and clicking the label all end in
 * ckbUtilizaFechamentoAutomaticoPedidoClick, which looks at the record's state and then at the
 * tick box to lock or unlock the day count and to fill or clear its field. Until constroiConteudo
 * has built the controls, that handler returns at once.
 */
#include "transport/editor/tabpedido.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kUtiliza = QStringLiteral("UTILIZA_FECHAMENTO_AUT_PEDIDO");
const QString kDias = QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO");


}  // namespace

AbaPedido::AbaPedido(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabPedido", "Pedido")
{
}

void AbaPedido::constroiConteudo()
{
    db::DataSource* registro = editor().lista().DS_MainTable.get();
    auto caixa = [this, registro](const char* nome, const char* titulo, const char* coluna) {
        auto* c = new ui::TDBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), this);
        c->setDataSource(registro);
        c->setDataField(QString::fromLatin1(coluna));
        return c;
    };

    // The box has no caption of its own; the text sits in a separate label so that the day count
    // can follow on the same row. The label therefore needs the event filter below to act as part
    // of the box.
    ckbUtilizaFechamentoAutomaticoPedido = caixa("ckbUtilizaFechamentoAutomaticoPedido", "", "UTILIZA_FECHAMENTO_AUT_PEDIDO");
    lblUtilizaFechamentoAutomaticoPedido = new QLabel(QStringLiteral("Utiliza fechamento automático de pedidos"), this);
    lblUtilizaFechamentoAutomaticoPedido->setObjectName(QStringLiteral("lblUtilizaFechamentoAutomaticoPedido"));
    lblUtilizaFechamentoAutomaticoPedido->setCursor(Qt::PointingHandCursor);
    lblUtilizaFechamentoAutomaticoPedido->installEventFilter(this);
    edtQtdeDiasFechamentoAutomaticoPedido = new ui::TDBEdit(QStringLiteral("edtQtdeDiasFechamentoAutomaticoPedido"), this);
    edtQtdeDiasFechamentoAutomaticoPedido->setMaxLength(3);
    edtQtdeDiasFechamentoAutomaticoPedido->setMaximumWidth(50);
    edtQtdeDiasFechamentoAutomaticoPedido->setDataSource(registro);
    edtQtdeDiasFechamentoAutomaticoPedido->setDataField(kDias);
    DBCheckBox5 = caixa("DBCheckBox5", "Permitir lançar Viagens de Pedidos em Edição", "PERMITE_VIAGEM_PEDIDO_ABERTO");
    DBCheckBox5->setToolTip(QStringLiteral("Permitir lançar Viagem relacionada a Pedido em Edição, travando somente no "
                                           "momento de Manifestar a mesma"));
    cxUtilizaCTE = caixa("cxUtilizaCTE", "Utilizar valores da tabela preço", "UTILIZA_TABELA_PRECO_CTE");
    cxUtilizaCTE->setToolTip(QStringLiteral("Assume os valores da tabela de preço e não permite alteração"));
    DBCHK_ImpressaoOC_Viagem =
        caixa("DBCHK_ImpressaoOC_Viagem", "Utilizar Impressão Ordem Carregamento na Viagem", "UTILIZA_IMPRESSAO_OC_VIAGEM");

    auto* fechamento = new QHBoxLayout;
    fechamento->addWidget(ckbUtilizaFechamentoAutomaticoPedido);
    fechamento->addWidget(lblUtilizaFechamentoAutomaticoPedido);
    fechamento->addSpacing(12);
    fechamento->addWidget(new QLabel(QStringLiteral("Após"), this));
    fechamento->addWidget(edtQtdeDiasFechamentoAutomaticoPedido);
    fechamento->addWidget(new QLabel(QStringLiteral("dias da data de emissão."), this));
    fechamento->addStretch(1);
    // The cast is unchecked and relies on the base class having given this tab a QVBoxLayout
    // before the content is built.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addLayout(fechamento);
    layout->addWidget(DBCheckBox5);
    layout->addWidget(cxUtilizaCTE);
    layout->addWidget(DBCHK_ImpressaoOC_Viagem);
    layout->addStretch(1);

    // The three boxes share one handler, which reads only the automatic closing box; a click on
    // either of the others just applies the same state again.
    for (ui::TDBCheckBox* c : {ckbUtilizaFechamentoAutomaticoPedido, DBCheckBox5, cxUtilizaCTE})
        ui::connectGuarded(c, &QAbstractButton::clicked, this, &AbaPedido::ckbUtilizaFechamentoAutomaticoPedidoClick);
}

void AbaPedido::aplicaTravas()
{
    ckbUtilizaFechamentoAutomaticoPedidoClick();
}

void AbaPedido::ckbUtilizaFechamentoAutomaticoPedidoClick()
{
    // The pointer is null until constroiConteudo runs, so locks applied before that have nothing
    // to act on.
    if (!ckbUtilizaFechamentoAutomaticoPedido)
        return;
    db::Query& registro = *editor().lista().MainTable;
    // Outside editing the fields must not be written, so the handler locks both controls and
    // leaves before it touches the day count.
    if (!registro.isEditing()) {
        ckbUtilizaFechamentoAutomaticoPedido->setEnabled(false);
        travaControle(edtQtdeDiasFechamentoAutomaticoPedido, true);
        return;
    }
    ckbUtilizaFechamentoAutomaticoPedido->setEnabled(true);
    db::Field& dias = registro.fieldByName(kDias);
    // Ticking offers 30 days only when the field is null, so a stored 15 stays 15. Unticking
    // clears the field, so ticking again starts from 30 and not from the earlier number.
    if (ckbUtilizaFechamentoAutomaticoPedido->isChecked()) {
        travaControle(edtQtdeDiasFechamentoAutomaticoPedido, false);
        if (dias.isNull())
            dias.setAsFloat(30);
    } else {
        // An already null field is left alone, which avoids a needless write to the record.
        if (!dias.isNull())
            dias.clear();
        travaControle(edtQtdeDiasFechamentoAutomaticoPedido, true);
    }
}

void AbaPedido::lblUtilizaFechamentoAutomaticoPedidoClick()
{
    // The handler enables the box only while the record is being edited, so its enabled state also
    // guards the field write below.
    if (!ckbUtilizaFechamentoAutomaticoPedido->isEnabled())
        return;
    // Writes the opposite of what the box shows: ticked stores 0, unticked stores 1. The handler
    // is then called directly because a field write is not a click; it reads the box, which must
    // by then show the new value.
    editor().lista().MainTable->fieldByName(kUtiliza).setAsFloat(ckbUtilizaFechamentoAutomaticoPedido->isChecked() ? 0 : 1);
    ckbUtilizaFechamentoAutomaticoPedidoClick();
}

bool AbaPedido::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no clicked signal, so the release of the left button over it stands for the
    // click. Returning true ends the event here; other events go on to the base class.
    if (watched == lblUtilizaFechamentoAutomaticoPedido && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ui::guarded([this] { lblUtilizaFechamentoAutomaticoPedidoClick(); });
        return true;
    }
    return AbaParametros::eventFilter(watched, event);
}

}  // namespace transport
