// The listing of a grid: which columns print, where, on which page size,
// read back from the PDF.
#include "listingfixture.h"

#include "platform/report/reporterror.h"

#include <QFile>

#include <functional>

namespace framework_test {
namespace {

using Listing = ListingFixture;

// The lowest word of the first page with that text: the footer's, where the data has the same.
PdfWord footerWord(const QString& pdf, const QString& text)
{
    // Starts with an empty box, so a text that is not on the page comes back as an empty word,
    // which callers see as a failed position check.
    PdfWord lowest;
    for (const PdfWord& word : pdfWords(pdf, 1))
        if (word.text == text && word.box.top() > lowest.box.top())
            lowest = word;
    return lowest;
}

// Columns start at pixel 1 and stand 10 apart, so four of them need 1 + widths + 30. The page
// turns when a column would end past 718, and in landscape the limit is 1047: the third case ends
// at 1 + 1000 + 30 = 1031 and still fits.
TEST_F(Listing, ColumnsTooWideForPortraitTurnThePageOnceWithTheFooterAtTheRight)
{
    fill(3);
    const struct {
        int widths[4];
        bool landscape;
    } cases[] = {
        {{200, 200, 200, 80}, false},  // 1 + 680 + 30 = 711: fits 718
        {{200, 200, 200, 100}, true},  // 731: turned once, by the last column
        {{400, 400, 100, 100}, true},  // turned by the second, the rest fits 1047
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "landscape " << c.landscape << ", last width " << c.widths[3]);
        items.close();
        // Each case gets its own grid, because columns added to the fixture's grid would pile up
        // from one pass to the next.
        ui::Grid fresh(QStringLiteral("DBGrid2"), &window);
        const char* fields[] = {"CODIGO", "NOME", "VALOR", "DATA"};
        for (int i = 0; i < 4; ++i)
            fresh.addColumn(QString::number(i), QLatin1String(fields[i]), QLatin1String(fields[i]), c.widths[i]);
        fresh.setDataSource(&source);
        items.open();
        TF_Listagem5 listing;
        listing.CriaRelatorio(PlainGrid{&fresh});
        listing.QRLabel1->setCaption(QStringLiteral("Listagem Itens"));
        const QString pdf = writeListing(listing);

        const PdfInfo info = pdfInfo(pdf);
        ASSERT_EQ(info.pages, 1);
        EXPECT_EQ(info.pageSize.width() > info.pageSize.height(), c.landscape);
        // Landscape moves "Emissão:" from pixel 393 to 721 and "Página:" from 624 to 952. In
        // portrait the first is expected at 393 * 0.75 = 294.75 points plus the 28.35 of the
        // margin, about 323.1.
        const double shift = c.landscape ? 328 : 0;
        EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("Emissão:")).box.left(), kMarginPt + pt(393 + shift), 1);
        EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("Página:")).box.left(), kMarginPt + pt(624 + shift), 1);
        // The page number and the title end at the band's right edge.
        const double right = info.pageSize.width() - kMarginPt;
        // The first item's code is also "1", so a plain search by text could find the data row
        // instead of the page number.
        EXPECT_NEAR(footerWord(pdf, QStringLiteral("1")).box.right(), right, 1.5);
        // "Itens" is the last word of the caption, so its right edge is the title's right edge.
        EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("Itens")).box.right(), right, 1.5);
        // Every column printed.
        for (const char* field : fields)
            EXPECT_FALSE(pdfWord(pdf, 1, QLatin1String(field)).box.isEmpty()) << field;
    }
}

TEST_F(Listing, AColumnThatDoesNotFitLandscapeIsLeftOutAndANarrowerOneAfterItPrints)
{
    fill(2);
    column("CODIGO", "Código", 400);
    column("NOME", "Nome", 400);   // ends at 811: the page turns
    column("VALOR", "Valor", 300); // would end at 1121, past 1047
    column("DATA", "Data", 100);   // placed after Nome, ends at 921
    open();
    TF_Listagem5 listing;
    listing.CriaRelatorio(GridTableView{grid});
    EXPECT_EQ(listing.QuickRep.orientation(), QPageLayout::Landscape);
    // Three of the four columns, counted in both bands: a column left out must lose its title
    // together with its data.
    EXPECT_EQ(listing.ColumnHeaderBand1->items().size(), 3u);
    EXPECT_EQ(listing.DetailBand1->items().size(), 3u);
    const QString pdf = writeListing(listing);

    const QString text = pdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("Valor")));
    // Row 1 is worth 1 * 1.5, shown with a decimal comma; its date is one day after 1 March, the
    // 02/03/2024 looked for below.
    EXPECT_FALSE(text.contains(QStringLiteral("1,5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data")));
    EXPECT_TRUE(text.contains(QStringLiteral("02/03/2024")));
    // Data runs from 821 to 921, the place where Valor would have begun, so the column left out
    // leaves no gap. The edge is 690.75 points plus the margin.
    EXPECT_NEAR(pdfWord(pdf, 1, QStringLiteral("Data")).box.right(), kMarginPt + pt(921), 1.5);
}

TEST_F(Listing, HiddenColumnsPrintInPlainGridsAndTableViewsButNotInBandedViews)
{
    fill(2);
    column("CODIGO", "Código", 60);
    column("NOME", "Nome", 120)->setVisible(false);
    column("VALOR", "Valor", 80);
    open();
    // The three wrappers hold the same grid, so the wrapper's type alone decides whether the
    // hidden column prints.
    const struct {
        const char* kind;
        std::function<void(TF_Listagem5&)> create;
        bool hiddenPrinted;
    } cases[] = {
        {"plain grid", [this](TF_Listagem5& l) { l.CriaRelatorio(PlainGrid{grid}); }, true},
        {"table view", [this](TF_Listagem5& l) { l.CriaRelatorio(GridTableView{grid}); }, true},
        {"banded view", [this](TF_Listagem5& l) { l.CriaRelatorio(GridBandedView{grid}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TF_Listagem5 listing;
        c.create(listing);
        const QString text = pdfText(writeListing(listing));
        EXPECT_EQ(text.contains(QStringLiteral("Nome")), c.hiddenPrinted);
        // The search is case sensitive: "Nome" finds the title and "NOME2" the second row's data,
        // so the two checks cover header and detail separately.
        EXPECT_EQ(text.contains(QStringLiteral("NOME2")), c.hiddenPrinted);
        EXPECT_TRUE(text.contains(QStringLiteral("Valor")));
        EXPECT_TRUE(text.contains(QStringLiteral("1,5")));
    }
}

TEST_F(Listing, AlignmentFollowsTheFieldTypeAndTheKindOfGrid)
{
    // Row 7 is the one looked up because its code differs from the page number 1, which would make
    // row 1 ambiguous. Its date is 7 days after 1 March, 08/03/2024.
    fill(7);
    column("CODIGO", "Código", 80);  // 1 .. 81
    column("NOME", "Nome", 200);     // 91 .. 291
    column("DATA", "Data", 120);     // 301 .. 421
    open();
    struct Edge {
        const char* word;
        double left;
        double right;
    };
    const Edge edges[] = {{"7", 1, 81}, {"NOME7", 91, 291}, {"08/03/2024", 301, 421}};
    const struct {
        const char* kind;
        bool table;
        // In a plain grid the number alone goes to the right edge; in a table view text and date
        // do too. NOME7 is thus expected to start at 91 * 0.75 + 28.35 = 96.6 points in the first
        // case and to end at 291 * 0.75 + 28.35 = 246.6 in the second.
        bool rightAligned[3];
    } cases[] = {
        {"plain grid", false, {true, false, false}},
        {"table view", true, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TF_Listagem5 listing;
        if (c.table)
            listing.CriaRelatorio(GridTableView{grid});
        else
            listing.CriaRelatorio(PlainGrid{grid});
        const QString pdf = writeListing(listing);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(edges[i].word);
            const QRectF box = pdfWord(pdf, 1, QLatin1String(edges[i].word)).box;
            ASSERT_FALSE(box.isEmpty());
            if (c.rightAligned[i])
                EXPECT_NEAR(box.right(), kMarginPt + pt(edges[i].right), 1.5);
            else
                EXPECT_NEAR(box.left(), kMarginPt + pt(edges[i].left), 1.5);
        }
    }
}

TEST_F(Listing, AnEmptyDataSetOrNoneAtAllPrintsTheFrame)
{
    column("CODIGO", "Código", 80);
    column("NOME", "Nome", 200);
    // The pass without a data set must come first, since open() binds the grid and nothing unbinds
    // it for a later pass.
    for (const bool withData : {false, true}) {
        SCOPED_TRACE(withData ? "no rows" : "no data set");
        if (withData)
            open();
        TF_Listagem5 listing;
        listing.CriaRelatorio(PlainGrid{grid});
        listing.QRLabel1->setCaption(QStringLiteral("Listagem Vazia"));
        const QString pdf = writeListing(listing);
        ASSERT_EQ(pdfInfo(pdf).pages, 1);
        const QString text = pdfText(pdf);
        for (const char* frame : {"Listagem Vazia", "KORVA - Sistemas Corporativos", "Emissão:", "Página:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(frame))) << frame;
        // Column titles need a data set, even one without rows; the title, the company line and
        // the footer do not.
        EXPECT_EQ(text.contains(QStringLiteral("Código")), withData);
        EXPECT_FALSE(pdfWord(pdf, 1, QStringLiteral("1")).box.isEmpty()) << "page number";
    }
}

TEST_F(Listing, PageNumbersRunFromOneToTheLastPage)
{
    // 1047 pixels of page less header, titles and footer leave 928: 54 lines of 17.
    fill(150);
    column("CODIGO", "Código", 80);
    column("NOME", "Nome", 200);
    open();
    TF_Listagem5 listing;
    listing.CriaRelatorio(PlainGrid{grid});
    const QString pdf = writeListing(listing);
    // 150 rows fill two pages of 54 and leave 42 for the third.
    ASSERT_EQ(pdfInfo(pdf).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PdfWord> words = pdfWords(pdf, page);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back().text, QString::number(page)) << "the page number ends the page";
        // The pages begin with NOME1, NOME55 and NOME109, so a line lost or repeated at a page
        // break shows up here.
        const QString firstLine = QStringLiteral("NOME%1").arg((page - 1) * 54 + 1);
        EXPECT_FALSE(pdfWord(pdf, page, firstLine).box.isEmpty()) << firstLine.toStdString();
    }
    // Printing walks through the same query the grid shows, so the row must be put back
    // afterwards.
    EXPECT_EQ(items.recNo(), 1) << "the grid keeps its row";
}

TEST_F(Listing, AColumnOnAFieldTheDataLacksIsNamedWhenTheListingRuns)
{
    fill(2);
    column("CODIGO", "Código", 80);
    column("PRECO", "Preço", 80);
    open();
    TF_Listagem5 listing;
    // Stands outside the try block: building the report must accept the unknown field, and the
    // error is expected from the run alone.
    listing.CriaRelatorio(PlainGrid{grid});
    try {
        writeListing(listing);
        FAIL() << "listed a field that is not there";
    } catch (const platform::report::ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"PRECO\""))) << error.what();
    }
    // The failed run must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("listagem.pdf"))));
}

} // namespace
} // namespace framework_test
