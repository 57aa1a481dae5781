/*
 * Shows the gaugings of one company in a banded grid, filtered by plate and by a choice between
 * all gaugings and the last of each equipment. A reload goes through B_LocalizaClick: the field
 * being left is checked, the company's bounds are read, then MainTable's sections and parameters
 * are set and it is opened. The company is taken from Q_Empresa's current row, so that row must be
 * moved before a reload or an insert reads it. New, change and delete go to a detail form working
 * on the same MainTable, and the certificate reuses MainTable's statement narrowed to one key. A
 * refused plate throws SilentAbort, which ends the action that asked for the check.
 */
#include "gauging/afericaotemperaturaveicular.h"

#include "gauging/afericaoicones.h"
#include "gauging/afericaosql.h"
#include "gauging/afericaotemperaturaveiculardetalhe.h"
#include "gauging/certificado.h"
#include "gauging/pesquisa.h"
#include "gauging/translations.h"

#include "framework/preview.h"
#include "framework/styleicons.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "library/sqlsections.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/report/imageitem.h"
#include "platform/report/textitems.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translator.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

namespace gauging {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Names both the key's field in the list and the parameter of the single-gauging section, so field
// and parameter must keep the same spelling in the statement.
const QString kId = QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA");
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The company's six bounds, as the list's statement names them.
const char* const kLimites[] = {
    "TEMPERATURA_RESFRIADO_INI",    "TEMPERATURA_RESFRIADO_FIM",    "TEMPERATURA_CONGELADO_MI_INI",
    "TEMPERATURA_CONGELADO_MI_FIM", "TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM",
};

// Ties a description field of the gauging to the two bounds that are written into its text.
struct Faixa {
    const char* descricao;
    const char* ini;
    const char* fim;
};
// The ini and fim names are read from Q_Parametros, the descricao names are written in MainTable's
// new row. They are looked up as strings at run time, so the compiler does not notice a misspelled
// one.
const Faixa kFaixas[] = {
    {"DESCRICAO_TEMP_RESFRIADO", "TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_RESFRIADO_FIM"},
    {"DESCRICAO_TEMP_CONGELADO_MI", "TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM"},
    {"DESCRICAO_TEMP_CONGELADO_ME", "TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM"},
};

QLabel* caption(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// pnlTemp must therefore stay declared before the controls that take it as parent, and each query
// before the data source built on its pointer. Destruction runs the other way, so a source goes
// before its query.
TF_AfericaoTemperaturaVeicular::TF_AfericaoTemperaturaVeicular(QWidget* parent)
    : TF_EntryGrid5(parent)
    , pnlTemp(new ui::Panel(QStringLiteral("pnlTemp"), clientArea(), palette().color(QPalette::Button)))
    , lblEmpresa(caption("lblEmpresa", QStringLiteral("Empresa"), pnlTemp))
    , cbEmpresas(new ui::TDBLookupComboBox(QStringLiteral("cbEmpresas"), pnlTemp))
    , lblPlacaTitulo(caption("lblPlacaTitulo", QStringLiteral("Placa"), pnlTemp))
    , edtPlaca(new ui::TEdit(QStringLiteral("edtPlaca"), pnlTemp))
    , btnVeiculo(new ui::SpeedButton(QStringLiteral("btnVeiculo"), QString(), QStringLiteral("Pesquisa de veículos"), pnlTemp))
    , lblPlaca(caption("lblPlaca", QStringLiteral("<Todos>"), pnlTemp))
    , rdgAfericoes(new ui::RadioGroup(QStringLiteral("rdgAfericoes"), QStringLiteral("Aferições"), pnlTemp))
    , cxGrid1(new ui::Grid(QStringLiteral("cxGrid1"), clientArea()))
    , grdPrincipal(cxGrid1)
    , imgList(criaImgList(QStringLiteral("imgList"), this))
    , Q_Empresa(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_Empresa(std::make_unique<db::DataSource>(Q_Empresa.get()))
    , Q_Parametros(std::make_unique<db::Query>(kDatabaseAlias))
    , Q_Relatorio(std::make_unique<db::Query>(kDatabaseAlias))
    , dsRelatorio(std::make_unique<db::DataSource>(Q_Relatorio.get()))
{
    setObjectName(QStringLiteral("F_AfericaoTemperaturaVeicular"));
    setWindowTitle(QStringLiteral("Aferição Temperatura Veicular"));
    buildFilterPanel();
    buildGrid();
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTemp);
    layout->addWidget(cxGrid1, 1);
    // The 581 pixels are for the filter panel and the grid; the inherited panel's height comes on
    // top, so a panel of 60 would give a window 641 high.
    resize(1206, 581 + Template_Panel1->height());

    Q_Empresa->setSql(sql::empresas());
    Q_Parametros->setSql(sql::parametros());
    MainTable->setSql(sql::mainTable());
    // Bound to Null until the first reload gives them values: the list opens
    // empty when the window is first shown.
    for (const QString& name : {QStringLiteral("codigo_empresa"), QStringLiteral("ultima_placa"), QStringLiteral("PLACA"), kId})
        MainTable->paramByName(name).clear();
    UPD_MainTable->setInsertSql(sql::insereAfericao());
    UPD_MainTable->setModifySql(sql::alteraAfericao());
    UPD_MainTable->setDeleteSql(sql::excluiAfericao());
    // The defaults hang on the dataset's insert event and not on B_NovoClick, so they do not
    // depend on which code starts the insert.
    MainTable->events().afterInsert = [this](db::Query&) { MainTableAfterInsert(); };

    translation(listaTranslations());
    followLanguage(this, [this] { retranslateItems(); });

    edtPlaca->setOnExit([this](QObject* Sender) { edtPlacaExit(Sender); });
    ui::connectGuarded(btnVeiculo, &QAbstractButton::clicked, this, &TF_AfericaoTemperaturaVeicular::btnVeiculoClick);
    ui::connectGuarded(rdgAfericoes, &ui::RadioGroup::itemClicked, this,
                       &TF_AfericaoTemperaturaVeicular::rdgAfericoesClick);
    // Qt emits activated for a choice made by the user, not for a key set by code, which is why
    // FormShow has to locate the row itself. The choice moves Q_Empresa only: the grid keeps the
    // former company until the next reload.
    ui::connectGuarded(cbEmpresas, qOverload<int>(&QComboBox::activated), this, [this](int) {
        Q_Empresa->locate(kEmpresa, {cbEmpresas->keyValue()});
    });
    ui::connectGuarded(cxGrid1, &ui::Grid::doubleClick, this, &TF_AfericaoTemperaturaVeicular::grdPrincipalDblClick);
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares; deleting them needs the full types included above.
TF_AfericaoTemperaturaVeicular::~TF_AfericaoTemperaturaVeicular() = default;

// Four rows: the company's caption and box, then the plate's caption and its line. The radio group
// spans all four in column 4, and column 3, where the plate's description ends, takes the spare
// width.
void TF_AfericaoTemperaturaVeicular::buildFilterPanel()
{
    pnlTemp->setFixedHeight(109);
    auto* grid = new QGridLayout(pnlTemp);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(6);
    grid->addWidget(lblEmpresa, 0, 0);
    grid->addWidget(cbEmpresas, 1, 0, 1, 4);
    grid->addWidget(lblPlacaTitulo, 2, 0);
    grid->addWidget(edtPlaca, 3, 0);
    grid->addWidget(btnVeiculo, 3, 1);
    grid->addWidget(lblPlaca, 3, 2, 1, 2);
    grid->addWidget(rdgAfericoes, 0, 4, 4, 1);
    grid->setColumnStretch(3, 1);

    // The box shows RAZAO_SOCIAL, but its key value is CODIGO_EMPRESA; FormShow sets that key and
    // the activated handler looks it up in Q_Empresa.
    cbEmpresas->setListSource(DS_Empresa.get());
    cbEmpresas->setKeyField(kEmpresa);
    cbEmpresas->setListField(QStringLiteral("RAZAO_SOCIAL"));
    cbEmpresas->setMinimumWidth(420);
    edtPlaca->setFixedWidth(97);
    btnVeiculo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnVeiculo->setIcon(framework::styleIcon(QStyle::SP_FileDialogContentsView, btnVeiculo));
    btnVeiculo->setFixedSize(24, 22);
    QFont bold = lblPlaca->font();
    bold.setBold(true);
    lblPlaca->setFont(bold);
    QPalette navy = lblPlaca->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblPlaca->setPalette(navy);
    rdgAfericoes->setColumns(2);
    // An item's position is the value sent as ultima_placa: 0 lists every gauging, 1 the last of
    // each equipment. Swapping the items would swap what the list shows.
    rdgAfericoes->setItems({QStringLiteral("Todas"), QStringLiteral("Última por Placa (Equipamento)")});
    rdgAfericoes->setItemIndex(1);
    rdgAfericoes->setMinimumWidth(420);
}

// Builds the columns from one table. A row that names a band opens it, and the rows with nullptr
// after it join the same band, so the order of the rows decides both the grouping and the order on
// screen.
void TF_AfericaoTemperaturaVeicular::buildGrid()
{
    cxGrid1->setViewKind(ui::GridViewKind::Banded);
    cxGrid1->setReadOnly(true);
    cxGrid1->setFitToWidth(true);
    cxGrid1->setNoGrouping(true);
    const struct {
        const char* band;
        const char* field;
        const char* caption;
        int width;
        // Rows that leave this out get false and keep the column's default alignment; the ones
        // marked true are aligned right.
        bool numero = false;
    } columns[] = {
        {"Aferição", "ID_EQUIPAMENTO_CTL_TEMPERATURA", "Código", 49, true},
        {nullptr, "DATA_CONFERENCIA", "Data", 74},
        {nullptr, "PLACA", "Placa", 99},
        {nullptr, "DESCRICAO_TIPO_EQUIPAMENTO", "Tipo", 80},
        {nullptr, "TEMPERATURA_VEICULO", "Temperatura", 80, true},
        {"Resultado", "STATUS", "Status", 167},
        {nullptr, "ICONE_RESULTADO", "..", 32},
        {"Próxima Ação", "DATA_PROXIMA_ACAO", "Data", 103},
        {nullptr, "STATUS_ICONE_ACAO", "..", 37},
        {"Motorista", "CODIGO_MOTORISTA", "Código", 56, true},
        {nullptr, "NOME_MOTORISTA", "Nome", 181},
        {"Transporte", "SEQUENCIAL_TRANSPORTADORA", "Código", 72, true},
        {nullptr, "RAZAO_TRANSPORTADORA", "Razão Social", 167},
    };
    ui::GridBand* band = nullptr;
    for (const auto& c : columns) {
        // The number is taken before the band is added, so "Aferição" becomes grdPrincipalBand1
        // and "Transporte" grdPrincipalBand5. The first row of the table must name a band, or its
        // column would be added with a null one.
        if (c.band)
            band = cxGrid1->addBand(QStringLiteral("grdPrincipalBand%1").arg(cxGrid1->bands().size() + 1),
                                    QString::fromUtf8(c.band));
        const QString field = QString::fromLatin1(c.field);
        // The column's name is made from its field, PLACA giving grdPrincipalPLACA, so a field
        // listed twice would give two columns of one name.
        ui::GridColumn* column = cxGrid1->addColumn(QStringLiteral("grdPrincipal") + field, field,
                                                    QString::fromUtf8(c.caption), c.width, band);
        column->setHeaderAlignment(Qt::AlignCenter);
        if (c.numero)
            column->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    cxGrid1->columnByField(QStringLiteral("ICONE_RESULTADO"))->setPicture(imgList);
    // The values 1, 2 and 3 are mapped explicitly to the green, yellow and red icons; the result's
    // column above is given no such map.
    cxGrid1->columnByField(QStringLiteral("STATUS_ICONE_ACAO"))
        ->setPicture(imgList, {{1, IconeVerde}, {2, IconeAmarelo}, {3, IconeVermelho}});
    cxGrid1->setDataSource(DS_MainTable.get());
    cxGridBandTV = grdPrincipal;
}

// Both texts are replaced together and must stay in this order, because the position of the chosen
// one is sent to the statement as ultima_placa.
void TF_AfericaoTemperaturaVeicular::retranslateItems()
{
    const ui::Translator* texts = translator();
    rdgAfericoes->setItems({texts->string(QStringLiteral("IDS_1")), texts->string(QStringLiteral("IDS_2"))});
}

// Gives an invalid QVariant, whose isNull is true, while Q_Empresa is closed or has no rows.
// B_NovoClick refuses to go on with it, while a reload passes it on as codigo_empresa.
QVariant TF_AfericaoTemperaturaVeicular::empresaAtual() const
{
    if (!Q_Empresa->active() || Q_Empresa->isEmpty())
        return {};
    return Q_Empresa->fieldByName(kEmpresa).value();
}

// --- creation and showing -------------------------------------------------------

TF_AfericaoTemperaturaVeicularDetalhe& TF_AfericaoTemperaturaVeicular::detalhe()
{
    // Made on the first new, change or delete, kept for the screen's life:
    // a list opened only to look costs no form it never shows.
    if (!F_AfericaoTemperaturaVeicularDetalhe)
        F_AfericaoTemperaturaVeicularDetalhe = new TF_AfericaoTemperaturaVeicularDetalhe(DS_MainTable.get(), this);
    return *F_AfericaoTemperaturaVeicularDetalhe;
}

CertificadoAfericao& TF_AfericaoTemperaturaVeicular::certificado()
{
    // The report and its header hook are made together, so later prints reuse the report without
    // attaching the hook again. The hook reads ppRelatorio, which is already set by the time a
    // print calls it.
    if (!ppRelatorio) {
        ppRelatorio = std::make_unique<CertificadoAfericao>(Q_Relatorio.get());
        ppRelatorio->ppHeaderBand1->setBeforePrint([this](platform::report::Band&) { ppHeaderBand1BeforePrint(); });
    }
    return *ppRelatorio;
}

void TF_AfericaoTemperaturaVeicular::FormShow()
{
    TF_EntryGrid5::FormShow();
    // Closed and opened again so that each showing reads the user's companies afresh.
    Q_Empresa->close();
    Q_Empresa->open();
    // The session's company when the user may work with it; otherwise the
    // box shows none and the first company is listed.
    const QVariant empresa = RetornaEmpresa();
    cbEmpresas->setKeyValue(empresa);
    // An index of -1 means the key is not among the companies just read. Q_Empresa then stays on
    // the row where opening left it, and empresaAtual returns that one.
    if (cbEmpresas->currentIndex() >= 0)
        Q_Empresa->locate(kEmpresa, {empresa});
    // Comes last because the reload takes its company from the row located above.
    B_LocalizaClick();
}

// --- the list ------------------------------------------------------------------

void TF_AfericaoTemperaturaVeicular::preparaSecoes(db::Query& query, bool certificado)
{
    // Both sections are switched off first because the statement may still carry the switches of
    // an earlier run, and the certificate's copy those of the list. Otherwise a plate erased from
    // the box would go on filtering.
    AlternaSecoesSQL(query, {sql::kSecaoId, sql::kSecaoPlaca}, false);
    if (certificado) {
        // The certificate is narrowed by key alone. The plate box is left out, since its text may
        // have changed after the list was read and could exclude the very gauging to be printed.
        AlternaSecoesSQL(query, {sql::kSecaoId}, true);
        return;
    }
    // A box holding only blanks counts as no plate here and leaves the filter off.
    if (!edtPlaca->text().trimmed().isEmpty()) {
        AlternaSecoesSQL(query, {sql::kSecaoPlaca}, true);
        query.paramByName(QStringLiteral("PLACA")).setAsString(edtPlaca->text());
    }
}

void TF_AfericaoTemperaturaVeicular::B_LocalizaClick()
{
    // The field being left is checked here, and a plate that fails stops
    // the reload.
    QWidget* focused = QApplication::focusWidget();
    // A focused field of another window is ignored, so the reload does not run a check that
    // belongs to a different form.
    if (focused && focused->window() != this)
        focused = nullptr;
    {
        // The focused field's exit handler is held apart during the base's step and then called by
        // hand, so its check runs at this known point. If it throws, the block is left at once and
        // nothing below is reached.
        const ui::DetachedExitHandler detached(focused);
        TF_EntryGrid5::B_LocalizaClick();
        if (detached.handler())
            detached.handler()(focused);
    }
    abreParametros();

    // The list's sections and parameters are changed only from here on, after the check has
    // passed. A plate refused above thus leaves ultima_placa at the mode last read, which
    // mostraModoLido depends on.
    MainTable->close();
    preparaSecoes(*MainTable, false);
    MainTable->paramByName(QStringLiteral("codigo_empresa")).setValue(empresaAtual());
    // The radio's index is the parameter itself, 0 or 1.
    MainTable->paramByName(QStringLiteral("ultima_placa")).setValue(rdgAfericoes->itemIndex());
    MainTable->open();
}

// Runs at each reload and again at each insert, because the company may have been changed in the
// box between the two.
void TF_AfericaoTemperaturaVeicular::abreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setValue(empresaAtual());
    Q_Parametros->open();
}

// The radio has already moved when this runs, so the guard puts it back on every way out, an
// exception from the reload included. After a completed reload the parameter equals the radio's
// index and the guard changes nothing.
void TF_AfericaoTemperaturaVeicular::rdgAfericoesClick()
{
    // The radio shows the mode the list holds, also when the reload is stopped.
    const auto modoLido = qScopeGuard([this] { mostraModoLido(); });
    // The click's press took the focus from the plate box and ran its check
    // there; a plate it refused kept the focus, was reported, and stops this
    // click without a second report.
    if (QApplication::focusWidget() == edtPlaca && placaRecusada_ == edtPlaca->text())
        return;
    B_LocalizaClick();
}

void TF_AfericaoTemperaturaVeicular::mostraModoLido()
{
    // The mode is read from the parameter itself, so no second copy can disagree with it. If the
    // list was read with 1 and a click on the first item is stopped by the plate check, the
    // parameter is still 1 and the radio returns to the second item. Before the first reload it is
    // null and the radio is left alone.
    const QVariant modo = MainTable->paramByName(QStringLiteral("ultima_placa")).value();
    if (!modo.isNull())
        rdgAfericoes->setItemIndex(modo.toInt());
}

void TF_AfericaoTemperaturaVeicular::btnVeiculoClick()
{
    const QVariant placa = pesquisa(sql::pesquisaPlaca());
    // With nothing chosen in the search, the plate and its description stay as they were.
    if (placa.isNull())
        return;
    edtPlaca->setText(placa.toString());
    // A refusal in edtPlacaExit does not touch this label, so the old plate's description has to
    // go before the new plate is checked.
    lblPlaca->clear();
    // Setting the text by code does not leave the field, so the check is called directly.
    edtPlacaExit(edtPlaca);
}

// Ends in one of three ways: an empty box shows the text for all plates, a known plate shows its
// description, and any other plate is remembered, reported and stopped with SilentAbort.
void TF_AfericaoTemperaturaVeicular::edtPlacaExit(QObject*)
{
    // Forgets the last refusal first, so that only the text now in the box can count as refused in
    // rdgAfericoesClick.
    placaRecusada_.reset();
    if (edtPlaca->text().isEmpty()) {
        lblPlaca->setText(translator()->string(QStringLiteral("IDS_4")));
        return;
    }
    QVariant descricao;
    RetornaValorCampo(QStringLiteral("KORVA_FRO.EQUIPAMENTO"),
                      QStringLiteral("SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)"),
                      QStringLiteral("NUMERO_PLACA"), descricao, edtPlaca->text());
    // An empty description counts as an unknown plate, whether no equipment matched or the one
    // found has no description.
    if (!descricao.toString().isEmpty()) {
        lblPlaca->setText(descricao.toString());
        return;
    }
    // Has to be noted before the throw. rdgAfericoesClick compares it with the box, so a plate
    // edited since then no longer counts as refused and is checked again.
    placaRecusada_ = edtPlaca->text();
    ui::messageBox(translator()->string(QStringLiteral("IDS_3")), ui::MessageKind::Warning, ui::Buttons::Ok);
    edtPlaca->setFocus();
    throw ui::SilentAbort();
}

// --- new, change, delete -------------------------------------------------------

void TF_AfericaoTemperaturaVeicular::B_NovoClick()
{
    // A gauging belongs to a company: with none the user may work with there
    // is none to give it, and its save could only fail.
    if (empresaAtual().isNull()) {
        ui::messageBox(translator()->string(QStringLiteral("IDS_5")), ui::MessageKind::Warning, ui::Buttons::Ok);
        return;
    }
    // The form works on MainTable itself. The list is then read again with the parameters of its
    // last reload, so the columns the statement works out are filled for the new row as well.
    detalhe().NovoRegistro(*MainTable);
    MainTable->close();
    MainTable->open();
}

void TF_AfericaoTemperaturaVeicular::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    // The key is kept before the form opens, because closing and opening the list loses the
    // current row; locate returns to it afterwards.
    const QVariant id = MainTable->fieldByName(kId).value();
    detalhe().AlteraRegistro(*MainTable);
    MainTable->close();
    MainTable->open();
    MainTable->locate(kId, {id});
}

void TF_AfericaoTemperaturaVeicular::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    detalhe().ExcluiRegistro(*MainTable, true, 0);
}

void TF_AfericaoTemperaturaVeicular::grdPrincipalDblClick()
{
    // A double click is a change of the row under it: never a new record on
    // an empty list, nor a way round a disabled button.
    if (B_Altera->isEnabled())
        B_AlteraClick();
}

void TF_AfericaoTemperaturaVeicular::MainTableAfterInsert()
{
    db::Query& row = *MainTable;
    // The number is drawn when the record is started, not when it is saved, so a new gauging that
    // is given up leaves a gap in the keys.
    row.fieldByName(kId).setAsFloat(ProximoSequencial(QStringLiteral("KORVA_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA")));
    row.fieldByName(kEmpresa).setValue(empresaAtual());
    // Type 1 is the middle choice of the detail form's radio group, whose values run 2, 1, 3.
    row.fieldByName(QStringLiteral("TIPO_EQUIPAMENTO")).setAsInteger(1);
    // The time is asked of the server, so it does not depend on the workstation's clock.
    row.fieldByName(QStringLiteral("DATA_HORA_FINALIZACAO")).setAsDateTime(DataHoraServidor());
    // The company chosen in the box may not be the one listed yet: its own
    // ranges, not those of the last reload, judge the new gauging.
    abreParametros();
    // The bounds are copied into the new row because the detail form judges the temperature from
    // the row's own fields and does not query them again.
    for (const char* limite : kLimites) {
        const QString name = QString::fromLatin1(limite);
        row.fieldByName(name).setValue(Q_Parametros->fieldByName(name).value());
    }
    // With bounds that read -18 and -12, the text becomes "Temperatura esperada de -18 à -12 Cº".
    for (const Faixa& faixa : kFaixas)
        row.fieldByName(QString::fromLatin1(faixa.descricao))
            .setAsString(QStringLiteral("Temperatura esperada de ") +
                         Q_Parametros->fieldByName(QString::fromLatin1(faixa.ini)).asString() + QStringLiteral(" à ") +
                         Q_Parametros->fieldByName(QString::fromLatin1(faixa.fim)).asString() + QStringLiteral(" Cº"));
}

// --- the certificate -----------------------------------------------------------

void TF_AfericaoTemperaturaVeicular::B_PrintClick()
{
    const QVariant id = MainTable->fieldByName(kId).value();
    // The gauging's own company and the mode it was listed in: the box and
    // the radio group may show choices whose reload has not run or was
    // stopped by the plate check.
    const QVariant empresa = MainTable->fieldByName(kEmpresa).value();
    const QVariant ultimaPlaca = MainTable->paramByName(QStringLiteral("ultima_placa")).value();
    Q_Relatorio->close();
    // The statement is taken from the list at each print, so the certificate's values are worked
    // out by the same SQL as the row in the grid. preparaSecoes must follow, since the copy brings
    // the list's switches along.
    Q_Relatorio->setSql(MainTable->sql());
    preparaSecoes(*Q_Relatorio, true);
    Q_Relatorio->paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Relatorio->paramByName(QStringLiteral("ultima_placa")).setValue(ultimaPlaca);
    Q_Relatorio->paramByName(kId).setValue(id);
    Q_Relatorio->open();

    // The unique_ptr deletes the preview when the method ends, also after an exception. Qt then
    // takes it off its parent's list of children, so the screen does not delete it a second time.
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    preview->Execute(certificado().ppRelatorio);
}

void TF_AfericaoTemperaturaVeicular::ppHeaderBand1BeforePrint()
{
    platform::report::ImageItem* logo = ppRelatorio->ppLogoEmpresa;
    // Tag 0 means the logo has not been fetched yet. It is set to 1 before the fetch, so later
    // header bands and later prints skip it, even if that fetch failed.
    if (logo->enabled() && logo->tag() == 0) {
        logo->setTag(1);
        logo->setImage(RetornaLogotipoEmpresa());
    }
    ppRelatorio->pplblNomeUsuario->setCaption(RetornaUsuario());
}

} // namespace gauging
