/*
 * Picks installed font families for reports and measures text in millimetres. reportFont sets up
 * the font; the measuring functions lay text out on one shared in-memory image and convert its
 * pixels back, so no screen or printer takes part. The family list, the resolved names and the
 * image are made once and kept for the whole run.
 */
#include "platform/report/fonts.h"

#include "platform/report/units.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace platform::report {

namespace {

// Stand-ins with the same widths come first; DejaVu is wider but always
// installed by the bootstrap.
QStringList standInsFor(const QString& family)
{
    const QString key = family.toLower();
    static const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                   QStringLiteral("DejaVu Serif")};
    static const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                  QStringLiteral("DejaVu Sans Mono")};
    static const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("DejaVu Sans")};
    // "serif" must match whole: "MS Sans Serif" contains it too and has to reach the sans list.
    if (key.startsWith(QLatin1String("times")) || key == QLatin1String("serif"))
        return serif;
    if (key.startsWith(QLatin1String("courier")) || key.contains(QLatin1String("mono")) ||
        key == QLatin1String("lucida console"))
        return mono;
    return sans;
}

bool installed(const QString& family)
{
    // Read once, so a font installed or registered after the first call is not seen.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

// A 1200-dpi device for measuring: fine enough that rounding to its
// pixels does not show in millimetres.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = static_cast<int>(std::lround(1200.0 / 0.0254));
        // Both axes need the same density, because toMm converts heights with the horizontal one
        // too.
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double toMm(double devicePixels)
{
    // At 1200 dpi, 600 pixels give 600 * 25.4 / 1200 = 12.7 mm.
    return devicePixels * kMmPerInch / measuringDevice().logicalDpiX();
}

} // namespace

QString resolveFontFamily(const QString& family)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.cend())
        return *known;
    QString result = family;
    if (!installed(family)) {
        for (const QString& standIn : standInsFor(family)) {
            if (installed(standIn)) {
                result = standIn;
                break;
            }
        }
    }
    resolved.insert(family, result);
    return result;
}

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font(resolveFontFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double textWidth(const QFont& font, const QString& text)
{
    return toMm(QFontMetricsF(font, &measuringDevice()).horizontalAdvance(text));
}

double lineHeight(const QFont& font)
{
    return toMm(QFontMetricsF(font, &measuringDevice()).height());
}

double wrappedTextHeight(const QFont& font, const QString& text, double width)
{
    // Laid out as it is painted: at word boundaries, and inside a word
    // too long for the line, so no part of a text is ever cut off.
    const double devicePerMm = measuringDevice().logicalDpiX() / kMmPerInch;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double height = 0;
    // QTextLayout does not break lines at '\n', so each paragraph gets its own layout. An empty
    // one still yields one line, so a blank line takes up height.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, &measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what breaks the line, so it comes before the height is read and
            // before the next line is created.
            line.setLineWidth(width * devicePerMm);
            height += line.height();
        }
        layout.endLayout();
    }
    return toMm(height);
}

} // namespace platform::report
