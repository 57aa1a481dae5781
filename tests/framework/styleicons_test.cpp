#include "framework/styleicons.h"

#include <QCommonStyle>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

// A style whose every standard icon is one plain colour.
class PlainStyle : public QCommonStyle {
public:
    explicit PlainStyle(QColor colour)
        : colour_(colour)
    {
    }
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override
    {
        QPixmap square(8, 8);
        square.fill(colour_);
        return QIcon(square);
    }

private:
    QColor colour_;
};

QColor colourOf(const QIcon& icon)
{
    return icon.pixmap(8, 8).toImage().pixelColor(0, 0);
}

TEST(StyleIcons, ReadOncePerStyleAndIcon)
{
    QWidget plain;
    const QIcon first = framework::styleIcon(QStyle::SP_FileDialogContentsView, &plain);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(framework::styleIcon(QStyle::SP_FileDialogContentsView, &plain).cacheKey(), first.cacheKey());
    EXPECT_NE(framework::styleIcon(QStyle::SP_ArrowLeft, &plain).cacheKey(), first.cacheKey());

    PlainStyle own(Qt::red);
    QWidget styled;
    styled.setStyle(&own);
    EXPECT_EQ(colourOf(framework::styleIcon(QStyle::SP_FileDialogContentsView, &styled)), QColor(Qt::red));
    styled.setStyle(nullptr);
}

// A style built where a destroyed one lived gets its own icons, not the old one's.
TEST(StyleIcons, ForgottenWithTheirStyle)
{
    alignas(PlainStyle) unsigned char place[sizeof(PlainStyle)];
    QWidget styled;
    auto* red = new (place) PlainStyle(Qt::red);
    styled.setStyle(red);
    EXPECT_EQ(colourOf(framework::styleIcon(QStyle::SP_DialogOkButton, &styled)), QColor(Qt::red));
    styled.setStyle(nullptr);
    red->~PlainStyle();

    auto* blue = new (place) PlainStyle(Qt::blue);
    styled.setStyle(blue);
    EXPECT_EQ(colourOf(framework::styleIcon(QStyle::SP_DialogOkButton, &styled)), QColor(Qt::blue));
    styled.setStyle(nullptr);
    blue->~PlainStyle();
}

// The default style's icon is drawn as the style's own icon draws it, at
// every size, mode and scale a control may ask for, whichever is asked first.
TEST(StyleIcons, DrawnAsTheStylesOwnIcon)
{
    struct Request {
        int size;
        QIcon::Mode mode;
        qreal scale;
    };
    const Request requests[] = {
        {16, QIcon::Normal, 1.0}, {16, QIcon::Disabled, 1.0}, {16, QIcon::Active, 1.0}, {16, QIcon::Selected, 1.0},
        {32, QIcon::Normal, 1.0}, {24, QIcon::Normal, 1.0},   {128, QIcon::Normal, 1.0}, {16, QIcon::Normal, 2.0},
    };
    for (const QStyle::StandardPixmap which : {QStyle::SP_FileDialogContentsView, QStyle::SP_MediaSkipForward}) {
        for (const Request& first : requests) {
            // A style of its own for each case, so that the case is the icon's first request.
            const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
            ASSERT_NE(fusion, nullptr);
            QWidget styled;
            styled.setStyle(fusion.get());
            const QIcon ours = framework::styleIcon(which, &styled);
            const QIcon theirs = fusion->standardIcon(which);
            for (const Request& r : {first, requests[0], requests[4]}) {
                SCOPED_TRACE(testing::Message() << "icon " << which << " first " << first.size << "/" << first.mode << "/"
                                                << first.scale << ", now " << r.size << "/" << r.mode << "/" << r.scale);
                const QPixmap drawn = ours.pixmap(QSize(r.size, r.size), r.scale, r.mode);
                const QPixmap expected = theirs.pixmap(QSize(r.size, r.size), r.scale, r.mode);
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_EQ(drawn.toImage().convertToFormat(QImage::Format_ARGB32),
                          expected.toImage().convertToFormat(QImage::Format_ARGB32));
            }
            EXPECT_EQ(ours.actualSize(QSize(20, 20)), theirs.actualSize(QSize(20, 20)));
            styled.setStyle(nullptr);
        }
    }
}

} // namespace
