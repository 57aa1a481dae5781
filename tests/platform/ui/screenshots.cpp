// Renders a sample form, a sample grid, an edit's context menu and a date
// box's calendar in each language to PNG files, for a look by eye:
//   platform_ui_screenshots [output folder]
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/numedit.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QMenu>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

using namespace platform::ui;

QIcon drawnIcon(int which);

class SampleForm : public TF_Single_Form5 {
public:
    SampleForm()
        : B_Novo(new SpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Incluir"), ToolBar1))
        , B_Grava(new SpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                                  ToolBar1))
        , GroupBox1(new QGroupBox(QStringLiteral("Dados"), clientArea()))
        , lblNome(new QLabel(QStringLiteral("Nome"), GroupBox1))
        , edtNome(new QLineEdit(QStringLiteral("Transportes Exemplo Ltda"), GroupBox1))
        , lblValor(new QLabel(QStringLiteral("Valor do frete"), GroupBox1))
        , edtValor(new TNumEdit(QStringLiteral("edtValor"), GroupBox1))
        , lblLimite(new QLabel(QStringLiteral("Limite de crédito"), GroupBox1))
        , edtLimite(new TNumEdit(QStringLiteral("edtLimite"), GroupBox1))
        , lblVencimento(new QLabel(QStringLiteral("Vencimento"), GroupBox1))
        , edtVencimento(new QDateEdit(QDate(2024, 3, 15), GroupBox1))
        , chkAtivo(new QCheckBox(QStringLiteral("Ativo"), GroupBox1))
        , memObservacao(new QPlainTextEdit(QStringLiteral("Observação de exemplo"), GroupBox1))
    {
        setObjectName(QStringLiteral("F_Amostra"));
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        lblNome->setObjectName(QStringLiteral("lblNome"));
        lblValor->setObjectName(QStringLiteral("lblValor"));
        lblLimite->setObjectName(QStringLiteral("lblLimite"));
        lblVencimento->setObjectName(QStringLiteral("lblVencimento"));
        chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
        chkAtivo->setChecked(true);
        edtValor->setValue(1234567.5);
        // Too narrow for its value: it says so rather than show a cut amount.
        edtLimite->setFixedWidth(100);
        edtLimite->setValue(123456789012.0);
        edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edtVencimento->setCalendarPopup(true);
        // Glyphs on the first buttons, none on the exit button.
        B_Novo->setIcon(drawnIcon(2));
        B_Grava->setIcon(drawnIcon(1));
        ToolBar1->addButton(B_Novo);
        ToolBar1->addButton(B_Grava);
        // The exit button stays last.
        ToolBar1->addWidget(B_Sair);

        auto* fields = new QFormLayout(GroupBox1);
        fields->addRow(lblNome, edtNome);
        fields->addRow(lblValor, edtValor);
        fields->addRow(lblLimite, edtLimite);
        fields->addRow(lblVencimento, edtVencimento);
        fields->addRow(chkAtivo);
        fields->addRow(memObservacao);
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(GroupBox1);

        translation(TranslationTable()
                        .caption({QStringLiteral("F_Amostra")}, {"Parâmetros de Transportes", "Parámetros de Transporte",
                                                                 "Transport Parameters"})
                        .caption({QStringLiteral("B_Novo")}, {"&Novo", "&Nuevo", "&New"})
                        .caption({QStringLiteral("B_Grava")}, {"&Grava", "&Graba", "&Save"})
                        .caption({QStringLiteral("GroupBox1")}, {"Dados", "Datos", "Data"})
                        .caption({QStringLiteral("lblNome")}, {"Nome", "Nombre", "Name"})
                        .caption({QStringLiteral("lblValor")}, {"Valor do frete", "Valor del flete", "Freight value"})
                        .caption({QStringLiteral("lblLimite")}, {"Limite de crédito", "Límite de crédito", "Credit limit"})
                        .caption({QStringLiteral("lblVencimento")}, {"Vencimento", "Vencimiento", "Due date"})
                        .caption({QStringLiteral("chkAtivo")}, {"Ativo", "Activo", "Active"}));
        resize(420, 380);
    }

    SpeedButton* B_Novo;
    SpeedButton* B_Grava;
    QGroupBox* GroupBox1;
    QLabel* lblNome;
    QLineEdit* edtNome;
    QLabel* lblValor;
    TNumEdit* edtValor;
    QLabel* lblLimite;
    TNumEdit* edtLimite;
    QLabel* lblVencimento;
    QDateEdit* edtVencimento;
    QCheckBox* chkAtivo;
    QPlainTextEdit* memObservacao;
};

// Pictures of the gauging grid: 0 a red warning triangle, 1 a yellow one, 2 a green check mark.
QIcon drawnIcon(int which)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (which < 2) {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14);
        triangle.lineTo(1, 14);
        triangle.closeSubpath();
        p.fillPath(triangle, which == 0 ? QColor(200, 30, 30) : QColor(230, 190, 20));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(8, 5, 8, 9);
        p.drawPoint(8, 12);
    } else {
        p.setPen(QPen(QColor(30, 150, 40), 3));
        p.drawLine(2, 8, 6, 12);
        p.drawLine(6, 12, 14, 3);
    }
    return QIcon(pixmap);
}

// A list screen with a banded grid over a few gaugings, a check-box column,
// a picture column and footer summaries.
class SampleGridForm : public TF_Single_Form5 {
public:
    explicit SampleGridForm(platform::db::DataSource* source)
        : imgList(new ImageList(QStringLiteral("imgList"), QSize(16, 16), this))
        , grdPrincipal(new Grid(QStringLiteral("grdPrincipal"), clientArea()))
    {
        setObjectName(QStringLiteral("F_AmostraGrade"));
        for (int i = 0; i < 3; ++i)
            imgList->add(drawnIcon(i));
        grdPrincipal->setViewKind(GridViewKind::Banded);
        grdPrincipal->setReadOnly(true);
        grdPrincipal->setFitToWidth(true);
        GridBand* afericao = grdPrincipal->addBand(QStringLiteral("bndAfericao"), QStringLiteral("Aferição"));
        GridBand* resultado = grdPrincipal->addBand(QStringLiteral("bndResultado"), QStringLiteral("Resultado"));
        GridBand* motorista = grdPrincipal->addBand(QStringLiteral("bndMotorista"), QStringLiteral("Motorista"));
        const Qt::Alignment centred = Qt::AlignCenter;
        GridColumn* codigo = grdPrincipal->addColumn(QStringLiteral("colCodigo"), QStringLiteral("ID"), QStringLiteral("Código"), 49, afericao);
        codigo->setSummary(SummaryKind::Count, QStringLiteral("Total:,0"));
        grdPrincipal->addColumn(QStringLiteral("colData"), QStringLiteral("DATA"), QStringLiteral("Data"), 74, afericao);
        grdPrincipal->addColumn(QStringLiteral("colPlaca"), QStringLiteral("PLACA"), QStringLiteral("Placa"), 80, afericao);
        GridColumn* temperatura = grdPrincipal->addColumn(QStringLiteral("colTemperatura"), QStringLiteral("TEMPERATURA"),
                                                          QStringLiteral("Temperatura"), 80, afericao);
        temperatura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        temperatura->setDisplayFormat(QStringLiteral(",0.00"));
        temperatura->setSummary(SummaryKind::Average, QStringLiteral("Média: ,0.00;Média: -,0.00"));
        grdPrincipal->addColumn(QStringLiteral("colStatus"), QStringLiteral("STATUS"), QStringLiteral("Status"), 130, resultado);
        GridColumn* icone = grdPrincipal->addColumn(QStringLiteral("colIcone"), QStringLiteral("ICONE"), QStringLiteral(".."), 32, resultado);
        icone->setPicture(imgList, {{0, 0}, {2, 2}, {1, 1}});
        icone->setAlignment(centred);
        GridColumn* ativo = grdPrincipal->addColumn(QStringLiteral("colAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 45, resultado);
        ativo->setCheckBox();
        ativo->setAlignment(centred);
        grdPrincipal->addColumn(QStringLiteral("colMotorista"), QStringLiteral("NOME_MOTORISTA"), QStringLiteral("Nome"), 150, motorista);
        // Titles follow their column's content: the temperature's sits on the right.
        grdPrincipal->setDataSource(source);

        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(grdPrincipal);
        translation(TranslationTable()
                        .caption({QStringLiteral("F_AmostraGrade")}, {"Aferição Temperatura Veicular", "Medición de Temperatura Vehicular",
                                                                      "Vehicle Temperature Gauging"})
                        .caption({QStringLiteral("bndAfericao")}, {"Aferição", "Medición", "Gauging"})
                        .caption({QStringLiteral("bndResultado")}, {"Resultado", "", "Result"})
                        .caption({QStringLiteral("bndMotorista")}, {"Motorista", "Conductor", "Driver"})
                        .caption({QStringLiteral("colCodigo")}, {"Código", "", "Code"})
                        .caption({QStringLiteral("colData")}, {"Data", "Fecha", "Date"})
                        .caption({QStringLiteral("colPlaca")}, {"Placa", "Matrícula", "Plate"})
                        .caption({QStringLiteral("colTemperatura")}, {"Temperatura", "", "Temperature"})
                        .caption({QStringLiteral("colStatus")}, {"Status", "Estado", "Status"})
                        .caption({QStringLiteral("colAtivo")}, {"Ativo", "Activo", "Active"})
                        .caption({QStringLiteral("colMotorista")}, {"Nome", "Nombre", "Name"})
                        .summary({QStringLiteral("colCodigo")}, {"Total:,0", "Total:,0", "Total:,0"})
                        .summary({QStringLiteral("colTemperatura")},
                                 {"Média: ,0.00;Média: -,0.00", "Promedio: ,0.00;Promedio: -,0.00",
                                  "Average: ,0.00;Average: -,0.00"}));
        resize(760, 300);
    }

    ImageList* imgList;
    Grid* grdPrincipal;
};

// A few gaugings in an in-memory database under "Data_Base".
class SampleData {
public:
    SampleData()
        : connection_(std::make_shared<platform::db::SqliteConnection>(QStringLiteral(":memory:")))
        , handle_(platform::db::registerConnection(connection_))
        , database_(QStringLiteral("Data_Base"))
    {
        connection_->execute(
            {QStringLiteral(
                 "create table afericao(id integer, data date, placa varchar(8), temperatura numeric(6,2),"
                 " status varchar(30), icone integer, ativo integer, nome_motorista varchar(40));"
                 "insert into afericao values(1, '2024-03-01', 'ABC1D23', -18.5, 'Dentro da faixa', 2, 1, 'João da Silva');"
                 "insert into afericao values(2, '2024-03-02', 'QWE4R56', -12.25, 'Fora da faixa', 0, 1, 'Maria Souza');"
                 "insert into afericao values(3, '2024-03-05', 'ZXC7V89', 2.0, 'Próxima do limite', 1, 0, 'Pedro Lima');"
                 "insert into afericao values(4, '2024-03-09', 'RTY2U34', 4.75, 'Dentro da faixa', 2, 1, 'Ana Costa');"),
             {}});
        database_.attach(handle_);
        query.setSql({QStringLiteral("select id, data, placa, temperatura, status, icone, ativo, nome_motorista"
                                     " from afericao order by id")});
        query.open();
    }
    ~SampleData()
    {
        query.close();
        platform::db::unregisterConnection(handle_);
    }

private:
    std::shared_ptr<platform::db::SqliteConnection> connection_;
    platform::db::ConnectionHandle handle_;
    platform::db::Database database_;

public:
    platform::db::Query query{QStringLiteral("Data_Base")};
    platform::db::DataSource source{&query};
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    Application app;
    app.setFormatSettings(platform::db::FormatSettings{});
    SampleData data;
    auto* form = app.createForm<SampleForm>();
    auto* gridForm = app.createForm<SampleGridForm>(&data.source);
    form->show();
    gridForm->show();
    const struct {
        Language language;
        const char* suffix;
    } shots[] = {{Language::Portuguese, "portuguese"}, {Language::Spanish, "spanish"}, {Language::English, "english"}};
    const struct {
        QWidget* form;
        const char* prefix;
    } forms[] = {{form, "sample"}, {gridForm, "sample_grid"}};
    // The grid's current cell: the second row's plate.
    gridForm->grdPrincipal->view()->setCurrentIndex(gridForm->grdPrincipal->model()->index(1, 2));
    const auto save = [&](const QPixmap& picture, const char* prefix, const char* suffix) {
        const QString path = out.filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(prefix), QLatin1String(suffix)));
        if (!picture.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    for (const auto& shot : shots) {
        app.languageDispatcher().setActiveLanguage(shot.language);
        QApplication::processEvents();
        for (const auto& f : forms) {
            QApplication::setActiveWindow(f.form);
            if (f.form == gridForm)
                gridForm->grdPrincipal->setFocus();
            QApplication::processEvents();
            if (!save(f.form->grab(), f.prefix, shot.suffix))
                return 1;
        }
        // Qt's own texts: an edit's context menu, a date box's calendar.
        std::unique_ptr<QMenu> menu(form->edtNome->createStandardContextMenu());
        menu->adjustSize();
        QCalendarWidget* calendar = form->edtVencimento->calendarWidget();
        // As the date box does when it opens its calendar.
        calendar->setSelectedDate(form->edtVencimento->date());
        calendar->window()->adjustSize();
        if (!save(menu->grab(), "sample_menu", shot.suffix) || !save(calendar->window()->grab(), "sample_calendar", shot.suffix))
            return 1;
    }
    return 0;
}
