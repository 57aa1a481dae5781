// The page viewer: paging, zoom and what its status line says.
#include "reportfixture.h"

#include "platform/report/reportviewer.h"
#include "platform/report/reporterror.h"
#include "platform/report/units.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>

#include <cmath>

namespace platform::report {
namespace {

class Viewer : public ReportFixture {
protected:
    Viewer()
    {
        // Gives the viewport a definite size before any test runs, because the zoom scales, scroll
        // ranges and sampled pixels below are all worked out from it.
        viewer.resize(800, 600);
        viewer.show();
    }

    // Being a member of the derived fixture, the viewer is destroyed before the base's query and
    // connection.
    ReportViewer viewer{QStringLiteral("ppViewer1")};
};

TEST_F(Viewer, ShowsNothingUntilGeneratedThenPagesThroughWhatExists)
{
    // At 48 lines a page, 150 rows make four pages: 48 + 48 + 48 + 6.
    fill(150);
    Report report;
    // The footer must show only the page number. With "Página n de m" the first page would need
    // the total, the whole report would be laid out at once, and the checks for "Página 1" and an
    // incomplete report would fail.
    build(report, SystemDataKind::PageNumber);
    viewer.setReport(&report);
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_TRUE(viewer.pageImage().isNull());

    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    viewer.generate();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1"));
    EXPECT_FALSE(report.complete());

    viewer.nextPage();
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.priorPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    // Going past the end forces the layout to run to its last page, so from here on the status
    // line can also give the total.
    viewer.gotoPage(99);  // past the end: the last page
    EXPECT_EQ(viewer.currentPage(), 4);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 4 de 4"));
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 4);
    viewer.gotoPage(-3);
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.lastPage();
    EXPECT_EQ(viewer.currentPage(), 4);
    // One signal for each real change of page: 1, 2, 3, 2, 4, 1, 4. The nextPage() on page 4 stays
    // where it is and adds none.
    EXPECT_EQ(pages.count(), 7);
    EXPECT_EQ(pages.last().first().toInt(), 4);
}

TEST_F(Viewer, ZoomModesScaleThePage)
{
    fill(10);
    Report report;
    build(report);
    viewer.setReport(&report);
    viewer.generate();
    const QSize view = viewer.viewport()->size();
    const double actual = kDesignDpi / kMmPerInch;

    EXPECT_EQ(viewer.zoomMode(), ZoomMode::PageWidth);
    // The paper is A4, 210 by 297 mm. Page width fits the 210 mm into the viewport less the space
    // on both sides.
    EXPECT_NEAR(viewer.pixelsPerMm(), (view.width() - 2 * ReportViewer::kPageSpace) / 210.0, 1e-9);
    viewer.setZoomMode(ZoomMode::WholePage);
    // The window is wider than it is tall, so for an upright page the height is what limits the
    // scale.
    EXPECT_NEAR(viewer.pixelsPerMm(), (view.height() - 2 * ReportViewer::kPageSpace) / 297.0, 1e-9);
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
    for (const int percent : {10, 50, 100, 150}) {
        viewer.setZoomPercentage(percent);
        EXPECT_NEAR(viewer.pixelsPerMm(), actual * percent / 100, 1e-9);
        // The painted page is the paper at that scale, with the space around it to scroll.
        EXPECT_NEAR(viewer.pageImage().width(), 210 * actual * percent / 100, 2);
        // The scroll range is what the page and its two spaces exceed the viewport by; a page that
        // fits, as at 10 percent, gives 0 instead of a negative range.
        EXPECT_EQ(viewer.verticalScrollBar()->maximum(),
                  std::max(0, viewer.pageImage().height() + 2 * ReportViewer::kPageSpace - view.height()));
    }
}

TEST_F(Viewer, PaintsThePaperWhiteOnTheDarkBackgroundWithNothingLeftUnpainted)
{
    fill(10);
    Report report;
    build(report);
    viewer.setReport(&report);
    const QColor dark(Qt::darkGray);
    // Taken before generate(), so there is no paper yet and the centre must be as dark as the
    // corners.
    const QImage empty = viewer.viewport()->grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(empty.width() / 2, empty.height() / 2),
                            QPoint(empty.width() - 1, empty.height() - 1)})
        EXPECT_EQ(empty.pixelColor(at), dark) << at.x() << "," << at.y();

    viewer.generate();
    // Scrolled a little, so that the paper's left and top edges move.
    viewer.scrollVertically(1);
    const QImage shown = viewer.viewport()->grab().toImage();
    const double dotsPerMm = viewer.pixelsPerMm();
    const int left = ReportViewer::kPageSpace;
    // Scrolling down moves the paper up, so the scroll value is taken off its top edge.
    const int top = ReportViewer::kPageSpace - viewer.verticalScrollBar()->value();
    // The last column that still belongs to the paper, hence the -1; right + 1 is already
    // background.
    const int right = left + static_cast<int>(std::lround(210 * dotsPerMm)) - 1;
    struct Case {
        QPoint at;
        QColor color;
    };
    // The points come in pairs on either side of an edge, so paper misplaced by a single pixel
    // fails. The bottom row is white at left + 5 because at page width the paper runs on below the
    // viewport.
    const Case cases[] = {
        {{left - 1, top + 5}, dark},       {{left, top + 5}, Qt::white},
        {{right, top + 5}, Qt::white},     {{right + 1, top + 5}, dark},
        {{left + 5, top - 1}, dark},       {{left + 5, top}, Qt::white},
        {{left + 5, shown.height() - 1}, Qt::white},
        {{0, shown.height() - 1}, dark},   {{shown.width() - 1, 0}, dark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown.pixelColor(c.at), c.color) << c.at.x() << "," << c.at.y();
}

TEST_F(Viewer, AReportThatCannotRunOrHasNoPageSaysSo)
{
    fill(3);
    Report broken;
    build(broken);
    // The item query selects no NAO_HA column, so generating must throw and leave the viewer
    // without a page.
    broken.band(BandKind::Detail)->add<DataText>(QStringLiteral("X"), QRectF(0, 0, 10, 5), QStringLiteral("NAO_HA"));
    viewer.setReport(&broken);
    EXPECT_THROW(viewer.generate(), ReportError);
    EXPECT_FALSE(viewer.generated());
    EXPECT_EQ(viewer.currentPage(), 0);

    connection->execute({QStringLiteral("delete from item"), {}});
    // Closes the query the broken report may have left open, so that the next report selects again
    // from the emptied table.
    items.close();
    Report empty;
    build(empty);
    // An empty data set otherwise still gives one page with the frame alone; only with this off
    // does the report have no pages.
    empty.setPrintIfEmpty(false);
    viewer.setReport(&empty);
    viewer.generate();
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("O relatório não tem páginas."));

    // A page that fails while it is painted shows why in the status line.
    fill(3);
    items.close();
    Report failing;
    build(failing);
    failing.band(BandKind::PageHeader)->setBeforePrint([](Band&) { throw ReportError(QStringLiteral("sem conexão")); });
    viewer.setReport(&failing);
    viewer.generate();
    EXPECT_NO_THROW(viewer.pageImage());
    EXPECT_EQ(viewer.statusText(), QStringLiteral("sem conexão"));
}

} // namespace
} // namespace platform::report
