/*
 * Shows a company's bank fees for withdrawals and transfers in a read-only grid and lets the user
 * add, change or delete them through a separate form. Grid and form share one query and its data
 * source, so both work on the same current row. The constructor wires the query, its update
 * statements, the grid, the form and the buttons, but loads nothing: rows appear once reabre() has
 * set the company and opened the query. Each post passes through the beforePost handler, which
 * fills in the key and the company.
 */
#include "transport/editor/tabcte_tarifas.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabcte_tarifasdetalhe.h"

#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The columns formatted after each open. The names must match columns of the select, where T.*
// supplies them.
const char* const kValores[] = {"QUANTIDADE_SAQUE", "VALOR_SAQUE", "QUANTIDADE_TRANSFERENCIA", "VALOR_TRANSFERENCIA"};

}  // namespace

// Members are initialised in the order the class declares them, and the data source needs the
// query, so the query must stay declared before it.
QuadroTarifasSaque::QuadroTarifasSaque(TF_ParametroTransportadoraDetalhe& editor, QWidget* parent)
    : QGroupBox(QStringLiteral("Tarifas de Saque e Transferência"), parent)
    , UPD_TarifaSaque(std::make_unique<db::UpdateSql>())
    , Q_TarifaSaque(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_TarifaSaque(std::make_unique<db::DataSource>(Q_TarifaSaque.get()))
    , cxGridTarifas(new ui::Grid(QStringLiteral("cxGridTarifas"), this))
    , botoesTarifas(nullptr)
    , editor_(editor)
{
    setObjectName(QStringLiteral("gbTarifasSaque"));
    // The outer join keeps a fee whose bank code has no match in BANCO; its row appears with an
    // empty NOME. A plain join would hide such a row, and nobody could correct or delete it here.
    Q_TarifaSaque->setSql({
        QString(),
        QStringLiteral("select T.*,"),
        QStringLiteral("       B.NOME"),
        QStringLiteral("  from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T,"),
        QStringLiteral("       KORVA_FIN.BANCO B"),
        QStringLiteral("  WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO"),
        QStringLiteral("    AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_TarifaSaque->paramByName(QStringLiteral("CODIGO_EMPRESA")).setDataType(db::FieldType::Float);
    // The select joins two tables, so changes are cached and written by the statements of the
    // update object.
    Q_TarifaSaque->setCachedUpdates(true);
    Q_TarifaSaque->setUpdateObject(UPD_TarifaSaque.get());
    // NOME is in none of the three statements because it belongs to BANCO and is only displayed. A
    // new column of the fee table must be added both here and in the insert; T.* already brings it
    // into the select.
    UPD_TarifaSaque->setModifySql({
        QStringLiteral("update KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA"),
        QStringLiteral("   set CODIGO_BANCO = :CODIGO_BANCO,"),
        QStringLiteral("       QUANTIDADE_SAQUE = :QUANTIDADE_SAQUE,"),
        QStringLiteral("       VALOR_SAQUE = :VALOR_SAQUE,"),
        QStringLiteral("       QUANTIDADE_TRANSFERENCIA = :QUANTIDADE_TRANSFERENCIA,"),
        QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
        QStringLiteral("       VALOR_TRANSFERENCIA = :VALOR_TRANSFERENCIA"),
        QStringLiteral(" where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA"),
    });
    UPD_TarifaSaque->setInsertSql({
        QStringLiteral("INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA"),
        QStringLiteral("  (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_BANCO, QUANTIDADE_SAQUE, VALOR_SAQUE,"),
        QStringLiteral("   QUANTIDADE_TRANSFERENCIA, CODIGO_EMPRESA, VALOR_TRANSFERENCIA)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_TARIFA_SAQUE_TRANSFERENCIA, :CODIGO_BANCO, :QUANTIDADE_SAQUE, :VALOR_SAQUE,"),
        QStringLiteral("   :QUANTIDADE_TRANSFERENCIA, :CODIGO_EMPRESA, :VALOR_TRANSFERENCIA)"),
    });
    // Finds the row by its key as it was read, as the modify statement does.
    UPD_TarifaSaque->setDeleteSql({
        QStringLiteral("delete from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA"),
        QStringLiteral(" where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA"),
    });
    // Attached before anything opens the query, so the first open is formatted as well.
    Q_TarifaSaque->events().afterOpen = [this](db::Query&) { Q_TarifaSaqueAfterOpen(); };
    Q_TarifaSaque->events().beforePost = [this](db::Query&) { Q_TarifaSaqueBeforePost(); };

    const QString vista = QStringLiteral("cxGridDBBandedTableView1");
    cxGridTarifas->view()->setObjectName(vista);
    cxGridTarifas->setViewKind(ui::GridViewKind::Banded);
    cxGridTarifas->setReadOnly(true);
    cxGridTarifas->setFitToWidth(true);
    cxGridTarifas->setNoGrouping(true);
    // The bank's band has no title, unlike the two beside it. The bands are created first because
    // the columns below refer to them by pointer.
    ui::GridBand* banco = cxGridTarifas->addBand(vista + QStringLiteral("Band0"));
    ui::GridBand* saque = cxGridTarifas->addBand(vista + QStringLiteral("Band1"), QStringLiteral("Saque"));
    ui::GridBand* transferencia = cxGridTarifas->addBand(vista + QStringLiteral("Band2"), QStringLiteral("Transferência"));
    const struct {
        const char* coluna;
        const char* titulo;
        int largura;
        ui::GridBand* faixa;
    } colunas[] = {
        {"CODIGO_BANCO", "Código", 50, banco},
        {"NOME", "Banco", 220, banco},
        {"QUANTIDADE_SAQUE", "Quantidade", 80, saque},
        {"VALOR_SAQUE", "Valor", 80, saque},
        {"QUANTIDADE_TRANSFERENCIA", "Quantidade", 80, transferencia},
        {"VALOR_TRANSFERENCIA", "Valor", 80, transferencia},
    };
    // Titles repeat between the bands, "Quantidade" and "Valor" appearing twice, so the column's
    // object name is built from the view and the database column, which are unique together.
    for (const auto& c : colunas)
        cxGridTarifas->addColumn(vista + QString::fromLatin1(c.coluna), QString::fromLatin1(c.coluna),
                                 QString::fromUtf8(c.titulo), c.largura, c.faixa);
    cxGridTarifas->setDataSource(DS_TarifaSaque.get());

    // The form's constructor reads the query and the data source from this half-built frame, so it
    // can be created only after both exist.
    tarifas_ = std::make_unique<TF_ParametrosTransportadoraDetalheTarifas>(*this, editor);
    BotoesSubLista::Definicao d;
    d.lista = Q_TarifaSaque.get();
    // The form is looked up when the function is called, not now, so a call is valid only while
    // tarifas_ holds it.
    d.formulario = [this]() -> framework::TF_DetailGrid5& { return *tarifas_; };
    d.inclui = {"b_IncluiTarifa", QStringLiteral("Incluir Tarifa")};
    d.altera = {"b_AlteraTarifa1", QStringLiteral("Alterar Tarifa")};
    d.exclui = {"b_ExcluiTarifa1", QStringLiteral("Excluir Tarifa")};
    d.alteraSoComLinha = true;
    d.excluiSoComLinha = true;
    d.parametroEmpresa = "CODIGO_EMPRESA";
    botoesTarifas = new BotoesSubLista(editor, std::move(d), this);
    botoesTarifas->ligaGrade(cxGridTarifas);

    auto* linha = new QHBoxLayout(this);
    linha->addWidget(cxGridTarifas, 1);
    linha->addLayout(botoesTarifas->criaFaixa());
}

QuadroTarifasSaque::~QuadroTarifasSaque()
{
    // The controls go before the list they show.
    tarifas_.reset();
    // Left to QWidget's own destructor, the children would go after the members, and the grid
    // would outlive the data source it points to. Only direct children are listed, since each
    // deletes its own and a grandchild in the list would be deleted twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The parameter counts only when the query is opened, hence the close before it and the open
// after. Call it whenever the record's company changes.
void QuadroTarifasSaque::reabre(double empresa)
{
    Q_TarifaSaque->close();
    Q_TarifaSaque->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_TarifaSaque->open();
}

// Quantities get the same two decimals as the values, so 3 withdrawals are shown with two zeros
// after the separator.
void QuadroTarifasSaque::Q_TarifaSaqueAfterOpen()
{
    for (const char* coluna : kValores)
        Q_TarifaSaque->fieldByName(QString::fromLatin1(coluna)).setDisplayFormat(QStringLiteral(",0.00"));
}

// Runs for new and changed rows alike, so every post draws a number from the sequence and gaps
// between stored identifiers are normal.
void QuadroTarifasSaque::Q_TarifaSaqueBeforePost()
{
    // An altered row keeps its stored identifier: the modify statement finds
    // it by the old one and does not rewrite it.
    Q_TarifaSaque->fieldByName(QStringLiteral("ID_TARIFA_SAQUE_TRANSFERENCIA"))
        .setAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_TARIFA_SAQUE_TRANSFERENCIA")));
    // The form has no field for the company, so the row takes it from the record being edited.
    Q_TarifaSaque->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(editor_.empresa());
}

// A page without a layout receives a vertical one, which installs itself on the page. Adding the
// frame also makes the page its parent, and so its owner.
void colocaNoFim(QWidget* pagina, QWidget* quadro)
{
    if (!pagina->layout())
        new QVBoxLayout(pagina);
    pagina->layout()->addWidget(quadro);
    // Needed when the page is already on screen or the frame was hidden before; on a hidden page
    // the frame appears together with it.
    quadro->show();
}

}  // namespace transport
