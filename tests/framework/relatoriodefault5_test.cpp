// The page frame of reports: the company's logo read once for each report
// object and left out when it cannot be read.
#include "listingfixture.h"

#include "platform/report/imageitem.h"

#include <QImage>

namespace framework_test {
namespace {

using ReportFrame = ListingFixture;

TEST_F(ReportFrame, TheLogoIsReadOnceForEachReportObjectAndOnlyWhenEnabled)
{
    fill(120);  // three pages, three page headers
    column("CODIGO", "Código", 80);
    open();
    // Counts the calls to the source, which tells reading the logo apart from printing it.
    int reads = 0;
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const auto countingSource = [&] {
        ++reads;
        return logo;
    };

    TF_Listagem5 listing;
    listing.setLogoSource(countingSource);
    listing.CriaRelatorio(PlainGrid{grid});
    const QString pdf = writeListing(listing);
    // Written under another name so that the first file is still there for the image count below.
    // The second writing must not call the source again.
    writeListing(listing, QStringLiteral("de novo.pdf"));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(listing.QRImage1->tag(), 1);
    // One image on each page: the logo is read once but drawn in every page header, so three pages
    // hold three images.
    EXPECT_EQ(pdfImageCount(pdf), pdfInfo(pdf).pages);

    // A second report object reads for itself, taking the count from 1 to 2. The logo is therefore
    // kept by the object and not shared between reports.
    TF_Listagem5 another;
    another.setLogoSource(countingSource);
    another.CriaRelatorio(PlainGrid{grid});
    writeListing(another);
    EXPECT_EQ(reads, 2);

    TF_Listagem5 withoutLogo;
    withoutLogo.setLogoSource(countingSource);
    // Disabled before anything is generated. The count staying at 2 shows that the source is not
    // even asked, which is more than the image being left out.
    withoutLogo.QRImage1->setEnabled(false);
    withoutLogo.CriaRelatorio(PlainGrid{grid});
    EXPECT_EQ(pdfImageCount(writeListing(withoutLogo)), 0);
    EXPECT_EQ(reads, 2);
}

TEST_F(ReportFrame, TheCompanysLogoPrintsAndOneThatCannotBeReadIsLeftOut)
{
    fill(3);
    column("CODIGO", "Código", 80);
    open();
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(QColor(10, 120, 200));
    // The second case begins with the letters of a bitmap's signature, so only reading further
    // shows that it is no image.
    const struct {
        const char* what;
        QByteArray stored;
        int images;
    } cases[] = {
        {"a bitmap", bmp(logo), 1},
        {"bytes that are no image", QByteArrayLiteral("BM not a bitmap at all"), 0},
        {"no logo", QByteArray(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the report is generated. No logo source is set here, so the listing reads
        // what is stored, and each case needs a new listing because one object reads its logo only
        // once.
        storeLogo(c.stored);
        TF_Listagem5 listing;
        listing.CriaRelatorio(PlainGrid{grid});
        const QString pdf = writeListing(listing);
        EXPECT_EQ(pdfImageCount(pdf), c.images);
        // The column title must still be printed, so a logo that cannot be read costs the image
        // and not the report.
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Código")));
    }
}

TEST_F(ReportFrame, TheBaseFrameIsAPortraitA4WithItsTitleAndFooter)
{
    TF_Relatorio_Default5 frame;
    frame.setLogoSource([] { return QImage(); });
    frame.QRLabel1->setCaption(QStringLiteral("Relatório Base"));
    const QString file = dir.filePath(QStringLiteral("base.pdf"));
    platform::report::writePdf(frame.QuickRep, file);

    const PdfInfo info = pdfInfo(file);
    EXPECT_EQ(info.pages, 1);
    // The document's title is the window's text and not the caption set on the label above.
    EXPECT_EQ(info.title, QStringLiteral("Visualização"));
    EXPECT_LT(info.pageSize.width(), info.pageSize.height());
    // The right edge of the printable area in points, against which the title and the page number
    // are aligned.
    const double right = info.pageSize.width() - kMarginPt;
    // "Base" is the last word of the caption, so its right edge is that of the whole title.
    EXPECT_NEAR(pdfWord(file, 1, QStringLiteral("Base")).box.right(), right, 1.5);
    EXPECT_NEAR(pdfWord(file, 1, QStringLiteral("KORVA")).box.left(), kMarginPt + pt(3), 3) << "after a leading blank";
    // The labels are placed by their design positions, which pt() converts to points before the
    // left margin is added.
    EXPECT_NEAR(pdfWord(file, 1, QStringLiteral("Emissão:")).box.left(), kMarginPt + pt(388), 1);
    EXPECT_NEAR(pdfWord(file, 1, QStringLiteral("Página:")).box.left(), kMarginPt + pt(624), 1);
    EXPECT_NEAR(pdfWord(file, 1, QStringLiteral("1")).box.right(), right, 1.5);
    // The date and time, as the session formats them.
    const QString issued = QStringLiteral("%1").arg(frame.QuickRep.issued().toString(QStringLiteral("dd/MM/yyyy")));
    // The date comes from the report itself and not from the clock, so a run that passes midnight
    // still compares the same day.
    EXPECT_FALSE(pdfWord(file, 1, issued).box.isEmpty()) << issued.toStdString();
}

} // namespace
} // namespace framework_test
