// How a report's pages are laid out: how many, what each holds, and that
// the first page of a long report is there before the rest.
#include "reportfixture.h"

#include "platform/report/fonts.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace platform::report {
namespace {

using Pagination = ReportFixture;

// The item numbers listed on a page, in their order.
std::vector<int> idsOnPage(const QString& pdf, int page)
{
    std::vector<int> ids;
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s+ITEM (\\d+)\\b"),
                                         QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : line.globalMatch(pdfText(pdf, page))) {
        EXPECT_EQ(m.captured(1), m.captured(2));
        ids.push_back(m.captured(1).toInt());
    }
    return ids;
}

void paintFirstPage(Report& report)
{
    QImage image(800, 1130, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    report.paintPage(1, painter);
}

TEST_F(Pagination, PagesHoldEveryRecordOnceAndNumberThemselves)
{
    const struct {
        int rows;
        double summary;  // height of a summary band; 0 for none
        int pages;
    } cases[] = {
        {0, 0, 1},                  // the frame alone
        {1, 0, 1},
        {kLinesPerPage, 0, 1},      // a full page and no more
        {kLinesPerPage + 1, 0, 2},
        {2 * kLinesPerPage + 1, 0, 3},
        {40, 20, 1},                // the summary fits under the last line
        {kLinesPerPage, 20, 2},     // it does not: a page of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, summary " << c.summary);
        connection->execute({QStringLiteral("delete from item"), {}});
        fill(c.rows);
        items.close();
        Report report;
        build(report);
        if (c.summary > 0)
            report.addBand(BandKind::Summary, QStringLiteral("Resumo"), c.summary)
                ->add<Label>(QStringLiteral("Total"), QRectF(0, 2, 80, 6), QStringLiteral("Fim da relação"));
        const QString pdf = writeToPdf(report);

        ASSERT_EQ(pdfInfo(pdf).pages, c.pages);
        std::vector<int> listed;
        for (int page = 1; page <= c.pages; ++page) {
            const QString text = pdfText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(c.pages))) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Relação de Itens"))) << page;
            EXPECT_EQ(text.contains(QStringLiteral("Fim da relação")), c.summary > 0 && page == c.pages) << page;
            const std::vector<int> ids = idsOnPage(pdf, page);
            EXPECT_LE(static_cast<int>(ids.size()), kLinesPerPage);
            listed.insert(listed.end(), ids.begin(), ids.end());
        }
        std::vector<int> expected(static_cast<std::size_t>(c.rows));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(Pagination, TheFirstPageOfAHundredThousandRowsReadsOnlyItsOwn)
{
    fill(100000);
    Report report;
    build(report, SystemDataKind::PageNumber);
    report.start();
    paintFirstPage(report);

    // A row set of 20 at a time: the page's 48 lines and one to see that more follow.
    EXPECT_LE(items.recordCount(), 60);
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(report.knownPageCount(), 2);

    EXPECT_TRUE(report.hasPage(5));
    EXPECT_EQ(report.knownPageCount(), 5);
    EXPECT_LE(items.recordCount(), 5 * kLinesPerPage + 20);

    EXPECT_EQ(report.pageCount(), (100000 + kLinesPerPage - 1) / kLinesPerPage);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(items.recordCount(), 100000);
}

TEST_F(Pagination, APageCountMakesTheFirstPageWaitForTheLast)
{
    fill(200);
    Report report;
    build(report, SystemDataKind::PageOfPages);
    report.start();
    paintFirstPage(report);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.knownPageCount(), 5);
}

TEST_F(Pagination, PageHeaderOnTheFirstPageAndFooterOnTheLastAreOptions)
{
    fill(2 * kLinesPerPage);
    for (const bool headerFirst : {true, false}) {
        for (const bool footerLast : {true, false}) {
            SCOPED_TRACE(testing::Message() << "header on first " << headerFirst << ", footer on last " << footerLast);
            items.close();
            Report report;
            build(report, SystemDataKind::PageNumber);
            report.setPageHeaderOnFirstPage(headerFirst);
            report.setPageFooterOnLastPage(footerLast);
            report.addBand(BandKind::Title, QStringLiteral("Titulo"), 10)
                ->add<Label>(QStringLiteral("Abertura"), QRectF(0, 2, 80, 6), QStringLiteral("Abertura da relação"));
            const QString pdf = writeToPdf(report);
            const int pages = pdfInfo(pdf).pages;
            ASSERT_GE(pages, 2);
            const QString first = pdfText(pdf, 1);
            EXPECT_EQ(first.contains(QStringLiteral("Relação de Itens")), headerFirst);
            EXPECT_TRUE(first.contains(QStringLiteral("Abertura da relação")));
            EXPECT_FALSE(pdfText(pdf, 2).contains(QStringLiteral("Abertura da relação")));
            EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("Relação de Itens")));
            // The page number is the footer's only word.
            EXPECT_EQ(pdfWord(pdf, pages, QString::number(pages)).box.isEmpty(), !footerLast);
            // The space of a header left out goes to the lines, and the title takes two.
            EXPECT_EQ(static_cast<int>(idsOnPage(pdf, 1).size()), kLinesPerPage - 2 + (headerFirst ? 0 : 3));
        }
    }
}

TEST_F(Pagination, AStretchingTextGrowsItsLineAndATooTallOneIsCut)
{
    fill(60);
    const QString longText = QStringLiteral("palavra ").repeated(60).trimmed();
    connection->execute({QStringLiteral("update item set obs = '%1' where id = 3").arg(longText), {}});
    connection->execute({QStringLiteral("update item set obs = '%1' where id = 50").arg(QStringLiteral("muito ").repeated(3000)),
                         {}});
    Report report;
    build(report);
    auto* obs = report.band(BandKind::Detail)
                    ->add<DataText>(QStringLiteral("Obs"), QRectF(90, 0, 60, kLine), QStringLiteral("OBS"));
    obs->setStretch(true);
    const QString pdf = writeToPdf(report);

    // Item 3's text wraps over several lines, and item 4 comes after all of them.
    const double wrapped = wrappedTextHeight(obs->style().font, longText, 60);
    ASSERT_GT(wrapped, 3 * kLine);
    const double gap = pdfWord(pdf, 1, QStringLiteral("4")).box.top() - pdfWord(pdf, 1, QStringLiteral("3")).box.top();
    EXPECT_NEAR(gap, wrapped * 72 / 25.4, 2);
    EXPECT_EQ(pdfText(pdf, 1).count(QStringLiteral("palavra")), 60);

    // Item 50's text is taller than a page: it starts a page, fills it and the list goes on.
    const int pages = pdfInfo(pdf).pages;
    ASSERT_GE(pages, 3);
    std::vector<int> all;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<int> ids = idsOnPage(pdf, page);
        all.insert(all.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(all.size(), 60u);
    EXPECT_EQ(all.back(), 60);
}

TEST_F(Pagination, ReadingTheDataLeavesTheQueryOnItsRecord)
{
    fill(150);
    items.open();
    items.moveBy(5);
    Report report;
    build(report);
    writeToPdf(report);
    EXPECT_EQ(items.recNo(), 6);
    EXPECT_EQ(items.fieldByName(QStringLiteral("ID")).asInteger(), 6);
}

} // namespace
} // namespace platform::report
