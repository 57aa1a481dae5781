// Families a report asks for and what it gets on a machine without them.
#include "platform/report/fonts.h"

#include "qtprinters.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace platform::report {
namespace {

TEST(Fonts, MissingFamiliesFallBackToMetricCompatibleOnes)
{
    const struct {
        const char* asked;
        const char* standIn;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Uma Fonte Qualquer", "Liberation Sans"},
    };
    const QStringList installed = QFontDatabase::families();
    ASSERT_TRUE(installed.contains(QStringLiteral("Liberation Sans"))) << "the bootstrap installs fonts-liberation";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString asked = QString::fromUtf8(c.asked);
        const QString expected = installed.contains(asked, Qt::CaseInsensitive) ? asked : QString::fromUtf8(c.standIn);
        EXPECT_EQ(resolveFontFamily(asked), expected);
        EXPECT_EQ(QFontInfo(reportFont(asked, 10)).family(), expected);
    }
    // An installed family is used as it is.
    EXPECT_EQ(resolveFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(Fonts, TextMeasuresInMillimetresWhateverTheDevice)
{
    const QFont font = reportFont(QStringLiteral("Arial"), 10);
    // Liberation Sans has Arial's widths: "Emissão:" is 4.112 em, at 10 points 14.51 mm.
    EXPECT_NEAR(textWidth(font, QStringLiteral("Emissão:")), 41.12 * 25.4 / 72, 0.05);
    EXPECT_NEAR(textWidth(reportFont(QStringLiteral("Arial"), 20), QStringLiteral("Emissão:")),
                2 * textWidth(font, QStringLiteral("Emissão:")), 0.01 * 29);
    // A word a line in a column as wide as the widest word: four lines.
    const double line = lineHeight(font);
    EXPECT_NEAR(wrappedTextHeight(font, QStringLiteral("uma duas tres quatro"), 1000), line, 0.01);
    const double column = textWidth(font, QStringLiteral("quatro")) + 0.5;
    const double fourLines = wrappedTextHeight(font, QStringLiteral("uma duas tres quatro"), column);
    EXPECT_GE(fourLines, 4 * line);
    EXPECT_LT(fourLines, 4.5 * line);
    // A word longer than its column breaks inside, so none of it is cut off.
    const double longWord = wrappedTextHeight(font, QString(40, QLatin1Char('x')), textWidth(font, QStringLiteral("xxxxxxxxxx")));
    EXPECT_GE(longWord, 4 * line);
    EXPECT_LT(longWord, 4.5 * line);
}

} // namespace
} // namespace platform::report
