#include "framework/processarcontabilizacaoinconsistencia.h"

#include "library/databasealias.h"
#include "library/databaseroutines.h"

#include "platform/db/displayformat.h"
#include "platform/db/formatsettings.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translationtable.h"

#include <QTableView>
#include <QVBoxLayout>

namespace ui = platform::ui;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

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
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(885, 560);

    // The print button comes before the exit button.
    ToolBar1->addButton(B_Imprime);
    ToolBar1->addButton(B_Sair);

    Q_Inconsistencia.setSql({QStringLiteral("select i.*,"),
                             QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                             QStringLiteral("  from korva_fis.inconsistencia_contabilizacao i"),
                             QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});

    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->setReadOnly(true);
    struct ColumnSpec {
        const char* field;
        const char* caption;
        int width;
    };
    static constexpr ColumnSpec kColumns[] = {
        {"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},           {"CHAVE", "Chave", 69},
        {"ESPECIE", "Espécie", 126},       {"DOCUMENTO", "Documento", 146}, {"DESCRICAO", "Descrição", 400},
    };
    for (const ColumnSpec& spec : kColumns) {
        const QString field = QString::fromLatin1(spec.field);
        ui::GridColumn* column = cxGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1") + field, field,
                                                    QString::fromUtf8(spec.caption), spec.width);
        column->setHeaderAlignment(Qt::AlignCenter);
    }
    cxGrid1->columnByField(QStringLiteral("CODIGO_EMPRESA"))->setSummary(ui::SummaryKind::Count, QStringLiteral("Total:,0"));
    cxGrid1->setDataSource(&DS_Inconsistencia);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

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

    Q_Inconsistencia.open();
    // The base form cannot reach this form's creation step from its own
    // constructor; it runs here, once.
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid outlives these members: it leaves the data source first.
    cxGrid1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    if (reportHeaderRead_)
        return;
    reportHeaderRead_ = true;
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa().toDouble());
    const platform::db::FormatSettings& settings = platform::db::displaySettings();
    const QString from = platform::db::formatDate(settings.shortDateFormat, DataHoraServidor().date(), settings);
    const QString to = platform::db::formatDate(settings.shortDateFormat, DataHoraServidor().date(), settings);
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}
