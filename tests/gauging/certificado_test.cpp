// The certificate of a gauging: the selected row alone, whatever the plate
// filter lists, shown in the preview window and saved as a PDF whose text
// holds the gauging's values.
#include "gaugingfixture.h"

#include "pdftools.h"

#include "framework/preview.h"

#include "platform/db/formatsettings.h"
#include "platform/report/dialogs.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/speedbutton.h"

#include <QBuffer>
#include <QImage>
#include <QRadioButton>

namespace gauging_test {
namespace {

using Screen = gauging::TF_AfericaoTemperaturaVeicular;

// Draws a small plain picture and returns it as PNG bytes, the form in which it is stored for the
// company. Its look does not matter, because the test just counts the images in the PDF.
QByteArray logo()
{
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class CertificateTest : public GaugingFixture {
protected:
    // Prints the list's current gauging and saves the preview's report as a PDF.
    QString printToPdf(Screen& screen)
    {
        // The file lies in the test's own temporary folder under a fixed name, so a second print
        // in one test would go to the same path.
        const QString path = hostFolder.filePath(QStringLiteral("certificado.pdf"));
        // Answers the save dialog with the path. It has to be in place before the print button is
        // clicked and lasts until this method returns.
        platform::report::ScopedSaveFileHook save([&](const QString&) { return path; });
        // The cast gives null while no preview is the active modal window, so another dialog is
        // not taken for it.
        framework_test::WhenShown preview([] { return qobject_cast<TF_Preview*>(QApplication::activeModalWidget()); },
                                          [](QWidget& window) {
                                              auto& p = static_cast<TF_Preview&>(window);
                                              // Saving comes before leaving, as the button belongs
                                              // to the preview that the next click closes.
                                              QTest::mouseClick(p.B_SalvaPDF, Qt::LeftButton);
                                              QTest::mouseClick(p.B_Sair, Qt::LeftButton);
                                          });
        QTest::mouseClick(screen.B_Print, Qt::LeftButton);
        // EXPECT and not ASSERT, since a fatal gtest assertion needs a function returning void.
        // The path is returned even when no preview appeared.
        EXPECT_TRUE(preview.ran());
        return path;
    }
};

TEST_F(CertificateTest, TheSelectedGaugingAloneIsPrintedWhateverThePlateFilter)
{
    host->execute({QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"), {logo()}});
    insert({.id = 1, .equipamento = 101, .diasAtras = 10, .temperatura = 4, .observacao = QStringLiteral("PRIMEIRA AFERICAO")});
    // -18 is a bound of both frozen ranges and outside the chilled one, so the certificate must
    // show one rejection and two approvals. insert() stores the thermometer half a degree higher,
    // hence the expected -17.5.
    insert({.id = 2, .equipamento = 102, .diasAtras = 3, .temperatura = -18,
            .observacao = QStringLiteral("Aferição de rotina antes do carregamento de cortes congelados.")});
    insert({.id = 3, .equipamento = 102, .diasAtras = 1, .temperatura = 2, .observacao = QStringLiteral("TERCEIRA AFERICAO")});
    Screen& screen = openScreen();
    // Vehicle 102 has gaugings 2 and 3. The opening mode would list 3 alone, and 2 could not be
    // selected.
    clickItem(screen.rdgAfericoes, 0);
    type(screen.edtPlaca, QStringLiteral("QRS-4521"));
    QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
    // After the plate filter the list holds 2 and 3; making 2 the current row is what decides
    // which one is printed.
    ASSERT_TRUE(screen.MainTable->locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), {2}));

    const QString pdf = printToPdf(screen);

    const test_support::PdfInfo info = test_support::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    // A4 is 210 mm wide, and 210 / 25.4 * 72 gives about 595 points.
    EXPECT_NEAR(info.pageSize.width(), 595, 1) << "A4";
    // simplified() turns line breaks and runs of blanks into single blanks, so a text matches
    // however the PDF spaces it out.
    const QString text = test_support::pdfText(pdf).simplified();
    // Numbers are printed with the display settings' separator, so the expected texts are built
    // with the same one.
    const QChar comma = platform::db::displaySettings().decimalSeparator;
    const QDate conferencia = scalar(QStringLiteral("SELECT TRUNC(SYSDATE) - 3 FROM DUAL")).toDateTime().date();
    for (const QString& expected : {
             // Several values come from insert(): the meter reading 1500.5, and the finishing time
             // of 06:00, which is the 0.25 of a day added to the date. The validity is the
             // gauging's date plus the company's 200 days.
             QStringLiteral("Aferição Temperatura Veicular"),
             QStringLiteral("Data: ") + conferencia.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("Veículo: TRUCK FRIGORIFICO - VOLVO VM -"),
             QStringLiteral("Transportadora: 1 - TRANSPORTADORA UM LTDA"),
             QStringLiteral("Motorista: 201 - CARLOS ALBERTO PEREIRA"),
             QStringLiteral("Horímetro: 1500") + comma + QStringLiteral("5"),
             QStringLiteral("Marca Equipamento: THERMO KING"),
             QStringLiteral("Horário de Finalização: 06:00:00"),
             QStringLiteral("Temperatura Final do Veículo: -18") + comma + QStringLiteral("0 Cº"),
             QStringLiteral("Temperatura Final do Termômetro: -17") + comma + QStringLiteral("5 Cº"),
             QStringLiteral("Resfriado Mercado Interno: Reprovado Temperatura esperada de 0 à 7 Cº"),
             QStringLiteral("Congelado Mercado Interno Aprovado Temperatura esperada de -18 à -12 Cº"),
             QStringLiteral("Congelado Mercado Externo: Aprovado Temperatura esperada de -25 à -18 Cº"),
             QStringLiteral("Validade: ") + conferencia.addDays(200).toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("Aferição de rotina antes do carregamento de cortes congelados."),
             QStringLiteral("VENDROVA - Software"),
             QStringLiteral("Usuário: JSILVA"),
             QStringLiteral("Página 1 de 1"),
         })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin: " << text.toStdString();
    // The first gauging is of another vehicle. The third is in the filtered list beside the
    // printed one, so its absence shows that the list as a whole is not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("PRIMEIRA"))) << "the certificate holds one gauging";
    EXPECT_FALSE(text.contains(QStringLiteral("TERCEIRA")));
    EXPECT_EQ(test_support::pdfImageCount(pdf), 1) << "the company's logo";
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CertificateTest, TheCertificateIsOfTheListedCompanyEvenWhenTheBoxShowsAnother)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 10, .temperatura = 4, .observacao = QStringLiteral("DA EMPRESA UM")});
    Screen& screen = openScreen();
    // Another company chosen but not listed yet.
    screen.cbEmpresas->setFocus();
    // Moves the box to company 2 without a search, so the list still holds company 1's gauging.
    // The certificate has to take its company from the list and not from the box.
    QTest::keyClick(screen.cbEmpresas, Qt::Key_Down);
    const QString text = test_support::pdfText(printToPdf(screen)).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("DA EMPRESA UM"))) << text.toStdString();
}

// An unknown plate stops the reload that choosing the other mode starts: the
// list still holds every gauging, and its older ones print too.
TEST_F(CertificateTest, AGaugingListedBeforeAStoppedReloadStillPrints)
{
    // Key 1 is not the last gauging of its plate, so it would be lost if printing applied the
    // last-per-plate choice again.
    insert({.id = 1, .equipamento = 101, .diasAtras = 10, .temperatura = 4, .observacao = QStringLiteral("A MAIS ANTIGA")});
    insert({.id = 2, .equipamento = 101, .diasAtras = 2, .temperatura = 5, .observacao = QStringLiteral("A MAIS NOVA")});
    Screen& screen = openScreen();
    clickItem(screen.rdgAfericoes, 0);
    type(screen.edtPlaca, QStringLiteral("ZZZ9Z99"));
    // With the unknown plate typed this click must be refused, which leaves the list as the full
    // listing had filled it.
    clickItem(screen.rdgAfericoes, 1);
    ASSERT_FALSE(boxes.empty()) << "the plate was refused";
    // The refused plate is taken out before the focus moves to the grid, so leaving the box does
    // not warn again. No search is run, so the list stays as it was.
    type(screen.edtPlaca, QString());
    screen.cxGrid1->setFocus();
    ASSERT_TRUE(screen.MainTable->locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), {1}));
    // Drops the plate warning, so the last check covers the printing alone.
    boxes.clear();

    const QString text = test_support::pdfText(printToPdf(screen)).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("A MAIS ANTIGA"))) << text.toStdString();
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace gauging_test
