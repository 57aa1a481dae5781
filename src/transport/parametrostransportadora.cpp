/*
 * Shows the companies' transport parameters in a read-only grid and opens the editor to create,
 * change or delete one. The main query feeds the grid, while a second query holds the integration
 * and component settings of a single company, loaded on show for the list's current row. The
 * editor is made on first use and then kept. Inserting a row fills in the defaults and posting it
 * runs the save checks; these ask for the editor's controls by name, and the valida methods pass
 * on to the same checks object.
 */
#include "transport/parametrostransportadora.h"

#include "transport/criadetalhe.h"
#include "transport/parametrosregistro.h"
#include "transport/parametrossql.h"

#include "framework/dbgrid.h"
#include "framework/detailgrid5.h"
#include "library/databasealias.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/speedbutton.h"

#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

// The checks receive a function that finds a control by name, not the controls themselves, because
// the editor does not exist yet at this point. It captures this window, so the checks must not be
// used beyond its lifetime.
TF_ParametrosTransportadora::TF_ParametrosTransportadora(QPointer<QWidget>* referencia, QWidget* parent)
    : TF_EntryGrid5(parent)
    , DBGrid1(new framework::TDBGrid(QStringLiteral("DBGrid1"), clientArea()))
    , UPD_MainTable2(std::make_unique<db::UpdateSql>())
    , MainTable2(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_MainTable2(std::make_unique<db::DataSource>(MainTable2.get()))
    , validacao_(*MainTable, *MainTable2, [this](const QString& nome) { return controleDoDetalhe(nome); })
{
    // The caller's reference is a QPointer, so it turns null by itself once the window is
    // destroyed.
    if (referencia)
        *referencia = this;
    setObjectName(QStringLiteral("F_ParametrosTransportadora"));
    setWindowTitle(QStringLiteral("Parâmetros de Transportes"));
    resize(666, 342);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    // Titles carry accents and are read as UTF-8 below; object and field names are plain ASCII,
    // for which Latin-1 is enough.
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"DBGrid1Empresa", "CODIGO_EMPRESA", "Empresa", 52},
        {"DBGrid1RazaoSocial", "RAZAO_SOCIAL", "Razão Social ", 549},
    };
    for (const auto& c : colunas)
        DBGrid1
            ->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura)
            ->setHeaderAlignment(Qt::AlignCenter);
    DBGrid1->setDataSource(DS_MainTable.get());
    DBGrid1->setReadOnly(true);
    // The grid the print button lists.
    Grid = DBGrid1;
    ui::connectGuarded(DBGrid1, &ui::Grid::doubleClick, this, &TF_ParametrosTransportadora::DBGrid1DblClick);

    MainTable->setSql(mainTableSql());
    UPD_MainTable->setModifySql(mainTableModifySql());
    UPD_MainTable->setInsertSql(mainTableInsertSql());
    UPD_MainTable->setDeleteSql(mainTableDeleteSql());
    MainTable->events().afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->events().beforePost = [this](db::Query&) { MainTableBeforePost(); };

    MainTable2->setSql(mainTable2Sql());
    MainTable2->paramByName(QStringLiteral("codigo_empresa")).setDataType(db::FieldType::Float);
    MainTable2->setCachedUpdates(true);
    MainTable2->setUpdateObject(UPD_MainTable2.get());
    UPD_MainTable2->setModifySql(mainTable2ModifySql());
    UPD_MainTable2->setInsertSql(mainTable2InsertSql());
    UPD_MainTable2->setDeleteSql(mainTable2DeleteSql());
}

TF_ParametrosTransportadora::~TF_ParametrosTransportadora()
{
    // FormDestroy: the list's query closes before the editor bound to it goes.
    MainTable->close();
    F_ParametroTransportadoraDetalhe.reset();
}

void TF_ParametrosTransportadora::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The base's show runs first, as the row current after it decides the company. The second
    // query is closed before its parameter changes and reopened for the new one. With an empty
    // list there is no company to read, so it asks for company 0.
    MainTable2->close();
    MainTable2->paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(MainTable->isEmpty() ? 0 : MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    MainTable2->open();
}

// The reference returned is to an object this window owns: it is the same editor on each call and
// ends with the window.
framework::TF_DetailGrid5& TF_ParametrosTransportadora::detalhe()
{
    // The editor's ten tabs cost more than the whole list: a list opened only
    // to look makes no editor it never shows.
    if (!F_ParametroTransportadoraDetalhe)
        F_ParametroTransportadoraDetalhe = CriaDetalheParametrosTransportadora(*this);
    return *F_ParametroTransportadoraDetalhe;
}

void TF_ParametrosTransportadora::B_NovoClick()
{
    detalhe().NovoRegistro(*MainTable);
}

void TF_ParametrosTransportadora::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    detalhe().AlteraRegistro(*MainTable);
}

void TF_ParametrosTransportadora::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    detalhe().ExcluiRegistro(*MainTable, true, 0);
}

void TF_ParametrosTransportadora::DBGrid1DblClick()
{
    // Goes through the button, so a double click and the button share one path into the editor.
    B_Altera->click();
}

void TF_ParametrosTransportadora::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // The formats are set on the fields of the open query, so they are applied again after each
    // opening.
    aplicaFormatos(*MainTable);
}

void TF_ParametrosTransportadora::MainTableAfterInsert()
{
    aplicaPadroes(*MainTable);
}

void TF_ParametrosTransportadora::MainTableBeforePost()
{
    // No result is taken from the checks, so only an exception thrown by them can keep the record
    // from being posted.
    validacao_.verifica();
}

QWidget* TF_ParametrosTransportadora::controleDoDetalhe(const QString& nome) const
{
    // Looks the control up by object name at any depth inside the editor. It gives null both for
    // an unknown name and while no editor has been made, and does not make one for the search, so
    // the checks must cope with a missing control.
    return F_ParametroTransportadoraDetalhe ? F_ParametroTransportadoraDetalhe->findChild<QWidget*>(nome) : nullptr;
}

bool TF_ParametrosTransportadora::validaCFOPEntrada(const QVariant& CFOP, const QString& msg)
{
    return validacao_.validaCFOPEntrada(CFOP, msg);
}

bool TF_ParametrosTransportadora::validaDadosICMS(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota)
{
    return validacao_.validaDadosICMS(CST, exibiMsg, DBEdtAliquota);
}

bool TF_ParametrosTransportadora::validaDadosIPI(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota)
{
    return validacao_.validaDadosIPI(CST, exibiMsg, DBEdtAliquota);
}

bool TF_ParametrosTransportadora::validaDadosPISCofins(const QString& CST, bool exibiMsg,
                                                       const CaixaAliquota& DBEdtAliquotaPIS,
                                                       const CaixaAliquota& DBEdtAliquotaCofins)
{
    return validacao_.validaDadosPISCofins(CST, exibiMsg, DBEdtAliquotaPIS, DBEdtAliquotaCofins);
}

QWidget* CriaF_ParametrosTransportadora(ui::Application& owner, QPointer<QWidget>& referencia)
{
    // The reference is filled by the form's constructor, not here, so it already points to the
    // window when createForm returns.
    return owner.createForm<TF_ParametrosTransportadora>(&referencia);
}

}  // namespace transport
