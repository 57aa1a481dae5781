// The report on paper and in PDF files, and what the user is told when
// the data, the file or the printer fails: never a half-written file.
#include "reportfixture.h"

#include "platform/report/imageitem.h"
#include "platform/report/reporterror.h"
#include "platform/report/shape.h"

#include <QFile>
#include <QFontDatabase>
#include <QPrinter>

namespace platform::report {
namespace {

using Output = ReportFixture;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The message of the ReportError that `run` throws; empty when it throws none.
template <class F>
QString failure(F&& run)
{
    try {
        run();
    } catch (const ReportError& error) {
        return error.message();
    }
    return {};
}

void printToFile(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

TEST_F(Output, ThePdfHoldsThePagesTurnedAsTheReportIsWithItsTitleFontsAndPictures)
{
    fill(100);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation);
        items.close();
        Report report;
        build(report);
        report.setOrientation(orientation);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        report.band(BandKind::PageHeader)
            ->add<ImageItem>(QStringLiteral("Logo"), QRectF(150, 1, 30, 12), ImageFit::KeepAspect)
            ->setImage(logo);
        const QString pdf = writeToPdf(report);

        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(info.title, QStringLiteral("Itens"));
        const QSizeF a4(595.0, 842.0);
        EXPECT_NEAR(info.pageSize.width(), orientation == QPageLayout::Portrait ? a4.width() : a4.height(), 1);
        EXPECT_NEAR(info.pageSize.height(), orientation == QPageLayout::Portrait ? a4.height() : a4.width(), 1);
        // 48 lines to a page standing, 31 lying.
        EXPECT_EQ(info.pages, orientation == QPageLayout::Portrait ? 3 : 4);
        // The logo is drawn on each page's header.
        EXPECT_EQ(pdfImageCount(pdf), info.pages);
        // The left margin of 10 mm holds on the paper.
        EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("Relação")).box.left(), 10 * 72 / 25.4, 1);
        if (!QFontDatabase::families().contains(QStringLiteral("Arial"))) {
            EXPECT_TRUE(pdfFonts(pdf).contains(QStringLiteral("LiberationSans")))
                << pdfFonts(pdf).join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(Output, DataTextsShowTheirFormatTheFieldsOrTheirOwnAligned)
{
    fill(3);
    items.declareField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
    Report report;
    build(report);
    Band* detail = report.band(BandKind::Detail);
    auto* value = detail->add<DataText>(QStringLiteral("Valor"), QRectF(100, 0, 40, kLine), QStringLiteral("VALOR"));
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    detail->add<DataText>(QStringLiteral("Valor2"), QRectF(150, 0, 30, kLine), QStringLiteral("valor"))
        ->setDisplayFormat(QStringLiteral("0.0 'un'"));
    const QString pdf = writeToPdf(report);

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("1,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4,5 un"))) << text.toStdString();
    // Right-aligned: the value ends at the item's right edge, 10 + 140 mm from the paper's.
    EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("4,50")).box.right(), 150 * 72 / 25.4, 1.5);
}

TEST_F(Output, AFieldTheDataLacksIsNamedAndNothingIsWritten)
{
    fill(5);
    Report report;
    build(report);
    report.band(BandKind::Detail)->add<DataText>(QStringLiteral("Preco"), QRectF(100, 0, 30, kLine), QStringLiteral("PRECO"));
    const QString pdf = path(QStringLiteral("relatorio.pdf"));
    writeFile(pdf, "the listing of yesterday");

    const QString message = failure([&] { writePdf(report, pdf); });
    EXPECT_TRUE(message.contains(QStringLiteral("\"PRECO\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"Preco\""))) << message.toStdString();
    EXPECT_EQ(contents(pdf), QByteArray("the listing of yesterday"));
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("relatorio.pdf")});
    EXPECT_FALSE(report.started());
}

TEST_F(Output, APathThatCannotBeWrittenIsNamedInTheMessage)
{
    fill(5);
    Report report;
    build(report);
    for (const QString& bad : {path(QStringLiteral("sem/pasta/relatorio.pdf")), dir.path()}) {
        SCOPED_TRACE(bad.toStdString());
        const QString message = failure([&] { writePdf(report, bad); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(bad))) << message.toStdString();
    }
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(Output, AFailureHalfWayLeavesTheFileThatWasThere)
{
    fill(150);
    const QString pdf = path(QStringLiteral("relatorio.pdf"));
    writeFile(pdf, "the listing of yesterday");
    for (const bool printer : {false, true}) {
        SCOPED_TRACE(printer ? "printer to file" : "PDF");
        items.close();
        Report report;
        build(report, SystemDataKind::PageNumber);
        // Page 2's footer fails, as a lost connection or a broken item would.
        report.band(BandKind::PageFooter)->setBeforePrint([&report](Band&) {
            if (report.knownPageCount() >= 3)
                throw ReportError(QStringLiteral("falhou no meio"));
        });
        QPrinter output(QPrinter::HighResolution);
        printToFile(output, pdf);
        const QString message = failure([&] {
            if (printer)
                print(report, output);
            else
                writePdf(report, pdf);
        });
        EXPECT_EQ(message, QStringLiteral("falhou no meio"));
        EXPECT_EQ(contents(pdf), QByteArray("the listing of yesterday"));
        EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("relatorio.pdf")});
        EXPECT_EQ(output.outputFileName(), pdf);
    }
}

TEST_F(Output, PrintingToAFileGivesThePagesAskedFor)
{
    fill(150);
    const struct {
        int from;
        int to;
        int pages;
    } cases[] = {{0, 0, 4}, {2, 3, 2}, {4, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        items.close();
        Report report;
        build(report);
        const QString pdf = path(QStringLiteral("impresso.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printToFile(printer, pdf);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        print(report, printer);
        EXPECT_EQ(pdfInfo(pdf).pages, c.pages);
        const int first = c.from > 0 ? c.from : 1;
        EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("Página %1 de 4").arg(first)));
        QFile::remove(pdf);
    }
}

// Pages asked for that the report does not have: nothing to print is said,
// not a blank sheet, nor a blank file over the one that was there.
TEST_F(Output, APageRangePastTheLastPageIsRefusedAndLeavesTheFileThatWasThere)
{
    fill(150);
    Report report;
    build(report);
    const QString pdf = path(QStringLiteral("impresso.pdf"));
    writeFile(pdf, "anterior");
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 9);
    const QString message = failure([&] { print(report, printer); });
    EXPECT_TRUE(message.contains(QStringLiteral("4"))) << "the pages there are: " << message.toStdString();
    EXPECT_EQ(contents(pdf), QByteArray("anterior"));
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("impresso.pdf")});
}

TEST_F(Output, APrinterThatCannotStartIsNamedAndLeavesNoFile)
{
    fill(5);
    Report report;
    build(report);
    const QString target = path(QStringLiteral("sem/pasta/impresso.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, target);
    const QString message = failure([&] { print(report, printer); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(Output, AReportWithoutDataPrintsItsFrameUnlessToldNotTo)
{
    Report report;
    build(report);
    const QString pdf = writeToPdf(report);
    EXPECT_EQ(pdfInfo(pdf).pages, 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Relação de Itens")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Página 1 de 1")));

    items.close();
    Report empty;
    build(empty);
    empty.setPrintIfEmpty(false);
    const QString other = path(QStringLiteral("vazio.pdf"));
    EXPECT_FALSE(failure([&] { writePdf(empty, other); }).isEmpty());
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
} // namespace platform::report
