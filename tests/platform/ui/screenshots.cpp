// Renders a sample screen in each language to PNG files, for a look by eye:
//   platform_ui_screenshots [output folder]
#include "platform/ui/application.h"
#include "platform/ui/numedit.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using namespace platform::ui;

class SampleForm : public TF_Single_Form5 {
public:
    SampleForm()
        : B_Grava(new SpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                                  ToolBar1))
        , GroupBox1(new QGroupBox(QStringLiteral("Dados"), clientArea()))
        , lblNome(new QLabel(QStringLiteral("Nome"), GroupBox1))
        , edtNome(new QLineEdit(QStringLiteral("Transportes Exemplo Ltda"), GroupBox1))
        , lblValor(new QLabel(QStringLiteral("Valor do frete"), GroupBox1))
        , edtValor(new TNumEdit(QStringLiteral("edtValor"), GroupBox1))
        , chkAtivo(new QCheckBox(QStringLiteral("Ativo"), GroupBox1))
        , memObservacao(new QPlainTextEdit(QStringLiteral("Observação de exemplo"), GroupBox1))
    {
        setObjectName(QStringLiteral("F_Amostra"));
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        lblNome->setObjectName(QStringLiteral("lblNome"));
        lblValor->setObjectName(QStringLiteral("lblValor"));
        chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
        chkAtivo->setChecked(true);
        edtValor->setValue(1234567.5);
        ToolBar1->addButton(B_Grava);
        // The exit button stays last.
        ToolBar1->addWidget(B_Sair);

        auto* fields = new QFormLayout(GroupBox1);
        fields->addRow(lblNome, edtNome);
        fields->addRow(lblValor, edtValor);
        fields->addRow(chkAtivo);
        fields->addRow(memObservacao);
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(GroupBox1);

        translation(TranslationTable()
                        .caption({QStringLiteral("F_Amostra")}, {"Parâmetros de Transportes", "Parámetros de Transporte",
                                                                 "Transport Parameters"})
                        .caption({QStringLiteral("B_Grava")}, {"&Grava", "", ""})
                        .caption({QStringLiteral("GroupBox1")}, {"Dados", "Datos", "Data"})
                        .caption({QStringLiteral("lblNome")}, {"Nome", "Nombre", "Name"})
                        .caption({QStringLiteral("lblValor")}, {"Valor do frete", "Valor del flete", "Freight value"})
                        .caption({QStringLiteral("chkAtivo")}, {"Ativo", "Activo", "Active"}));
        resize(420, 300);
    }

    SpeedButton* B_Grava;
    QGroupBox* GroupBox1;
    QLabel* lblNome;
    QLineEdit* edtNome;
    QLabel* lblValor;
    TNumEdit* edtValor;
    QCheckBox* chkAtivo;
    QPlainTextEdit* memObservacao;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    Application app;
    app.setFormatSettings(FormatSettings{});
    auto* form = app.createForm<SampleForm>();
    form->show();
    const struct {
        Language language;
        const char* file;
    } shots[] = {{Language::Portuguese, "sample_portuguese.png"},
                 {Language::Spanish, "sample_spanish.png"},
                 {Language::English, "sample_english.png"}};
    for (const auto& shot : shots) {
        app.languageDispatcher().setActiveLanguage(shot.language);
        QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(shot.file));
        if (!form->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
