/*
 * Lists the recorded accounting inconsistencies in a grid and prints the same rows as a report.
 * One query feeds both: the constructor connects it to the grid and the report, opens it, and then
 * has the form's creation step run so that FormCreate() reads the company and period texts. Those
 * texts wait in two strings until printing starts, when RelatorioBeforePrint() copies them into
 * the page header. The destructor detaches the grid before the query and data source go away.
 */
#include "framework/processarcontabilizacaoinconsistencia.h"

#include "library/databasealias.h"
#include "library/databaseroutines.h"

#include "platform/db/displayformat.h"
#include "platform/db/formatsettings.h"
#include "platform/report/dialogs.h"
#include "platform/report/fonts.h"
#include "platform/report/output.h"
#include "platform/report/shape.h"
#include "platform/report/textitems.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translationtable.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QTableView>
#include <QVBoxLayout>

namespace ui = platform::ui;
namespace report = platform::report;

namespace {

// The printed list of inconsistencies: A4, millimetres, Arial throughout.
void buildRelatorio(report::Report& r, report::Label*& empresa, report::Label*& periodo)
{
    r.setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    // With margins of 6.35 mm on both sides, 210.079 - 12.7 leaves 197.379 mm across. The text
    // reaching furthest right, ppLabel1, ends at 99.7 + 97.1 = 196.8, so there is hardly any room
    // to widen it.
    r.setPageSize(QPageSize(QSizeF(210.079, 296.863), QPageSize::Millimeter));
    r.setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    const auto font = [](int points, bool bold = false, bool italic = false) {
        QFont f = report::reportFont(QStringLiteral("Arial"), points);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    };
    // Returns the new label so that a caller can align it or, as with the company and period, keep
    // the pointer for later.
    const auto label = [&](report::Band* band, const char* name, QRectF place, const QString& text, const QFont& f) {
        auto* item = band->add<report::Label>(QString::fromLatin1(name), place, text);
        item->setFont(f);
        return item;
    };
    const auto rule = [](report::Band* band, const char* name, double top) {
        band->add<report::Shape>(QString::fromLatin1(name), QRectF(0, top, 202.1, 0.3), report::ShapeKind::HorizontalLine)
            ->setSpanBand(true);
    };

    // Vertical places are measured within the band and must fit its 38.1 mm. The column headings,
    // for example, start at 33.3 and end at 36.9, between the rules at 32.8 and 37.3.
    report::Band* header = r.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 38.1);
    label(header, "ppLabel1", QRectF(99.7, 11.4, 97.1, 6), QStringLiteral("Relação Inconsistências Contabilização"),
          font(14, true))
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    rule(header, "ppLine1", 18.3);
    label(header, "ppLabel2", QRectF(0.8, 20.6, 14, 4), QStringLiteral("Empresa:"), font(9, false, true));
    // The dash holds the place until RelatorioBeforePrint() sets the real text. The pointer goes
    // back through the reference parameter, as does the one for the period.
    empresa = label(header, "pplbEmpresa", QRectF(15.6, 20.6, 113.2, 4), QStringLiteral("-"), font(9, false, true));
    label(header, "ppLabel3", QRectF(2.1, 25.4, 13, 4), QStringLiteral("Período:"), font(9, false, true));
    periodo = label(header, "pplbPeriodo", QRectF(15.6, 25.4, 67.7, 4), QStringLiteral("-"), font(9, false, true));
    rule(header, "ppLine2", 32.8);
    rule(header, "ppLine3", 37.3);
    const struct {
        const char* name;
        double left;
        const char* text;
    } heads[] = {{"ppLabel4", 0.8, "Empresa"},  {"ppLabel5", 13.2, "Data"},      {"ppLabel6", 40.2, "Chave"},
                 {"ppLabel7", 49.5, "Espécie"}, {"ppLabel8", 86.5, "Documento"}, {"ppLabel9", 108.0, "Descrição"}};
    for (const auto& head : heads)
        label(header, head.name, QRectF(head.left, 33.3, 20, 3.6), QString::fromUtf8(head.text), font(8));

    report::Band* detail = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 3.7);
    // The second entry must name a column of the query. DESCRICAO_ERRO is the full error text that
    // comes with i.*, whereas the grid shows the shortened DESCRICAO. The company code and the key
    // are aligned right.
    const struct {
        const char* name;
        const char* field;
        double left;
        double width;
        bool right;
    } fields[] = {{"ppDBText1", "CODIGO_EMPRESA", 0.5, 11.1, true}, {"ppDBText2", "DATA", 13.2, 16.9, false},
                  {"ppDBText3", "CHAVE", 31.0, 17.5, true},         {"ppDBText4", "ESPECIE", 49.2, 36.0, false},
                  {"ppDBText5", "DOCUMENTO", 86.5, 20.6, false},    {"ppDBMemo1", "DESCRICAO_ERRO", 108.0, 85.5, false}};
    for (const auto& f : fields) {
        auto* text = detail->add<report::DataText>(QString::fromLatin1(f.name), QRectF(f.left, 0, f.width, 3.7),
                                                   QString::fromLatin1(f.field));
        text->setFont(font(8));
        if (f.right)
            text->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // Lets the description grow beyond the 3.7 mm row for long error texts. The item is found by
    // name, so this string and the one in the table above must change together.
    static_cast<report::TextItem*>(r.findItem(QStringLiteral("ppDBMemo1")))->setStretch(true);

    report::Band* footer = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 5.0);
    rule(footer, "ppLine4", 0);
    label(footer, "ppLabel10", QRectF(0, 0.5, 70, 4), QStringLiteral("Korva - Sistemas Corporativos - RB"), font(9));
    label(footer, "ppLabel11", QRectF(138.4, 0.5, 15, 4), QStringLiteral("Emissão:"), font(9));
    // The date and the page number are system items that the report fills in itself; they need no
    // field of the query.
    footer->add<report::SystemData>(QStringLiteral("ppSystemVariable1"), QRectF(153.7, 0.5, 22, 4), report::SystemDataKind::Date)
        ->setFont(font(9));
    label(footer, "ppLabel12", QRectF(178.9, 0.5, 10, 4), QStringLiteral("Pag.:"), font(9));
    auto* page = footer->add<report::SystemData>(QStringLiteral("ppSystemVariable2"), QRectF(189.0, 0.5, 6, 4),
                                                 report::SystemDataKind::PageNumber);
    page->setFont(font(9));
    // Aligned right in a box ending at 189 + 6 = 195 mm, so longer page numbers grow to the left.
    page->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

} // namespace

// Neither the constructor nor the destructor below touches this pointer; the code that creates and
// deletes the form has to set and clear it.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

// Builds everything in dependency order: query text, grid columns, translations, report, and only
// then the opening of the query. DS_Inconsistencia takes the address of Q_Inconsistencia, so the
// query must stay declared before it in the header.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
    , B_Imprime(new ui::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), ToolBar1))
    , Q_Inconsistencia(kDatabaseAlias)
    , DS_Inconsistencia(&Q_Inconsistencia)
    , cxGrid1(new ui::Grid(QStringLiteral("cxGrid1"), clientArea()))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    // Qt::Window keeps this a window of its own even when it has a parent.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(885, 560);

    // The print button comes before the exit button.
    ToolBar1->addButton(B_Imprime);
    ToolBar1->addButton(B_Sair);

    // Selects i.* for the report's full text and adds a cut of at most 250 characters as DESCRICAO
    // for the grid. The statement has no parameters, so it can be opened without further
    // preparation. Rows come by date, then by kind.
    Q_Inconsistencia.setSql({QStringLiteral("select i.*,"),
                             QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                             QStringLiteral("  from korva_fis.inconsistencia_contabilizacao i"),
                             QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});

    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->setReadOnly(true);
    struct ColumnLayout {
        const char* field;
        const char* caption;
        int width;
    };
    // The field is both the query column and the end of the grid column's name, so renaming one
    // here also affects the translation table below.
    static constexpr ColumnLayout kColumns[] = {
        {"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},           {"CHAVE", "Chave", 69},
        {"ESPECIE", "Espécie", 126},       {"DOCUMENTO", "Documento", 146}, {"DESCRICAO", "Descrição", 400},
    };
    for (const ColumnLayout& layout : kColumns) {
        const QString field = QString::fromLatin1(layout.field);
        // The name is the view's name plus the field, for example cxGrid1DBTableView1DATA. The
        // translations address the columns by exactly these names.
        ui::GridColumn* column = cxGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1") + field, field,
                                                    QString::fromUtf8(layout.caption), layout.width);
        column->setHeaderAlignment(Qt::AlignCenter);
    }
    // Counts rows; it sits on the company column but does not add up the company codes.
    cxGrid1->columnByField(QStringLiteral("CODIGO_EMPRESA"))->setSummary(ui::SummaryKind::Count, QStringLiteral("Total:,0"));
    cxGrid1->setDataSource(&DS_Inconsistencia);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    // Each entry gives the text in Portuguese, Spanish and English, in that order. The Portuguese
    // ones repeat the captions set above, so a changed wording has to be edited in both places.
    translation(ui::TranslationTable()
                    .caption({QStringLiteral("F_ProcessarContabilizacaoInconsistencia")},
                             {"Inconsistências Contábeis", "Inconsistencias contables", "Accounting inconsistencies"})
                    .caption({QStringLiteral("B_Imprime")}, {"&Imprime", "&Imprime", "&Print"})
                    .hint({QStringLiteral("B_Imprime")}, {"Imprimir o relatório", "Imprimir el informe", "Print the report"})
                    .caption({QStringLiteral("cxGrid1DBTableView1CODIGO_EMPRESA")}, {"Empresa", "Empresa", "Company"})
                    .caption({QStringLiteral("cxGrid1DBTableView1DATA")}, {"Data", "Fecha", "Date"})
                    .caption({QStringLiteral("cxGrid1DBTableView1CHAVE")}, {"Chave", "Clave", "Key"})
                    .caption({QStringLiteral("cxGrid1DBTableView1ESPECIE")}, {"Espécie", "Especie", "Kind"})
                    .caption({QStringLiteral("cxGrid1DBTableView1DOCUMENTO")}, {"Documento", "Documento", "Document"})
                    .caption({QStringLiteral("cxGrid1DBTableView1DESCRICAO")}, {"Descrição", "Descripción", "Description"}));

    // Must come before any printing, because it gives pplbEmpresa and pplbPeriodo their values and
    // the callback below uses them unchecked.
    buildRelatorio(Relatorio, pplbEmpresa, pplbPeriodo);
    Relatorio.setDataSet(&Q_Inconsistencia);
    Relatorio.setBeforePrint([this] { RelatorioBeforePrint(); });
    ui::connectGuarded(B_Imprime, &QAbstractButton::clicked, this,
                       &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    // Opened once the grid and the report are attached to it.
    Q_Inconsistencia.open();
    // The company and period are read now, while the posting's session is at hand.
    ensureCreated();
}

// Members such as the query and the data source are destroyed right after this body, while the
// base class deletes the child widgets, the grid among them, only later.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid outlives these members: it leaves the data source first.
    cxGrid1->setDataSource(nullptr);
}

// Runs while the constructor is still active, so a virtual call reaches this version but would not
// reach an override in a class derived from this one. The base step goes first.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa().toDouble());
    const platform::db::FormatSettings& settings = platform::db::displaySettings();
    const QString from = platform::db::formatDate(settings.shortDateFormat, DataHoraServidor().date(), settings);
    const QString to = platform::db::formatDate(settings.shortDateFormat, DataHoraServidor().date(), settings);
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

// Cancelling the dialog prints nothing. Otherwise print() starts the report, whose before-print
// callback fills in the header.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (report::runPrintDialog(printer, this))
        report::print(Relatorio, printer);
}

// Copies the strings at the start of each print and not at construction, so a value assigned to
// these public fields before printing still appears on paper.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa->setCaption(sEmpresaContabil);
    pplbPeriodo->setCaption(sPeriodoContabil);
}
