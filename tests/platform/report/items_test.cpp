// What items paint: fills, frames, lines, colours, transparency and
// pictures kept in proportion, read back from the pixels of a page.
#include "platform/report/band.h"
#include "platform/report/fonts.h"
#include "platform/report/imageitem.h"
#include "platform/report/report.h"
#include "platform/report/shape.h"
#include "platform/report/textitems.h"
#include "platform/report/units.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::report {
namespace {

// A page painted at 96 dpi, read by millimetres from its top-left corner.
class PaintedPage {
public:
    explicit PaintedPage(Report& report)
        : image_(QSize(794, 1123), QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        report.start();
        QPainter painter(&image_);
        report.paintPage(1, painter, kDesignDpi);
    }
    QColor at(double x, double y) const { return image_.pixelColor(QPoint(int(toPx(x)), int(toPx(y)))); }
    // Whether a pixel of the rectangle has the colour, or nearly: text is
    // smoothed into what is under it.
    bool shows(const QRectF& mm, const QColor& colour) const
    {
        for (int y = int(toPx(mm.top())); y < int(toPx(mm.bottom())); ++y) {
            for (int x = int(toPx(mm.left())); x < int(toPx(mm.right())); ++x) {
                const QColor pixel = image_.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) < 100)
                    return true;
            }
        }
        return false;
    }

private:
    static double toPx(double mm) { return mm * kDesignDpi / kMmPerInch; }
    QImage image_;
};

TEST(Items, PaintTheirFillsFramesLinesColoursAndPictures)
{
    const QColor grey(0xC3, 0xC3, 0xC3);
    Report report;
    report.setMargins(QMarginsF());
    Band* band = report.addBand(BandKind::Title, QStringLiteral("Titulo"), 60);

    auto* bar = band->add<Shape>(QStringLiteral("Barra"), QRectF(10, 5, 50, 10), ShapeKind::Rectangle);
    bar->setFill(grey);
    bar->setBorder(false);
    band->add<Label>(QStringLiteral("Legenda"), QRectF(12, 6, 40, 8), QStringLiteral("Aferição"))
        ->setFont(reportFont(QStringLiteral("Arial"), 10, true));
    band->add<Shape>(QStringLiteral("Moldura"), QRectF(70, 5, 40, 10), ShapeKind::Rectangle);
    auto* rule = band->add<Shape>(QStringLiteral("Linha"), QRectF(0, 20, 100, 1), ShapeKind::HorizontalLine);
    rule->setPenColor(Qt::red);
    rule->setPenWidth(0.5);
    auto* boxed = band->add<Label>(QStringLiteral("Caixa"), QRectF(10, 30, 40, 8), QStringLiteral("Texto azul"));
    boxed->style().transparent = false;
    boxed->style().background = Qt::yellow;
    boxed->style().color = Qt::blue;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    band->add<ImageItem>(QStringLiteral("Logo"), QRectF(120, 5, 40, 40), ImageFit::KeepAspect)->setImage(picture);

    const PaintedPage page(report);
    // A bar without a border is its fill to the edge; the label over it lets it show.
    EXPECT_EQ(page.at(35, 10), grey);
    EXPECT_EQ(page.at(10.3, 5.3), grey);
    EXPECT_EQ(page.at(13, 6.5), grey);
    EXPECT_TRUE(page.shows(QRectF(12, 6, 30, 8), Qt::black)) << "the caption";
    // A frame is its border only.
    EXPECT_LT(page.at(70.1, 10).lightness(), 100);
    EXPECT_EQ(page.at(90, 10), QColor(Qt::white));
    EXPECT_EQ(page.at(50, 20.5), QColor(Qt::red));
    // An opaque label fills its rectangle under its coloured text.
    EXPECT_EQ(page.at(10.5, 30.5), QColor(Qt::yellow));
    EXPECT_TRUE(page.shows(QRectF(10, 30, 40, 8), Qt::blue));
    // A picture twice as wide as high, kept in proportion, centred in a square.
    EXPECT_EQ(page.at(140, 12), QColor(Qt::white));
    EXPECT_EQ(page.at(140, 25), QColor(Qt::red));
    EXPECT_EQ(page.at(121, 25), QColor(Qt::red));
    EXPECT_EQ(page.at(140, 38), QColor(Qt::white));
}

} // namespace
} // namespace platform::report
