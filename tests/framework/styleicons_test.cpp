#include "framework/styleicons.h"

#include <QCommonStyle>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace
