/*
 * Measures and paints the text of report items. The base class asks its subclass for the string
 * through text() each time it measures a width, measures a height or paints, so text() must give
 * the same answer for the same context or the size will not fit what is drawn. Labels hold their
 * string, data texts format a field of the current record, and system texts read the issue time
 * and page numbers from the context. A data text needs prepare() before it is measured or painted.
 */
#include "platform/report/textitems.h"

#include "platform/report/datapipeline.h"
#include "platform/report/fontcache.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"

#include "platform/db/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/formatsettings.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextOption>

#include <utility>

namespace platform::report {

TextStyle::TextStyle()
    : font(reportFont(QStringLiteral("Arial"), 10))
{
}

TextItem::TextItem(QString name, const QRectF& geometry)
    : Item(std::move(name), geometry)
{
}

void TextItem::setStretch(bool on)
{
    stretch_ = on;
    // Only switching on touches word wrap: after setStretch(false) the text still wraps.
    if (on)
        style_.wordWrap = true;
}

double TextItem::placedWidth(const PaintContext& context) const
{
    if (!autoSize_)
        return width();
    return textWidth(style_.font, text(context));
}

double TextItem::neededHeight(const PaintContext& context) const
{
    if (!stretch_)
        return height();
    // The item's own height is the minimum: at 5 mm high, a text needing 12 mm gives 12 and one
    // needing 3 mm gives 5.
    return std::max(height(), wrappedTextHeight(style_.font, text(context), width()));
}

void TextItem::paint(const PaintContext& context, const QRectF& rect) const
{
    const QString content = text(context);
    QPainter& painter = *context.painter;
    const QRectF device = context.toDevice(rect);
    // The background comes before the test for empty text, so an opaque item without text still
    // fills its rectangle.
    if (!style_.transparent)
        painter.fillRect(device, style_.background);
    if (content.isEmpty())
        return;
    painter.setPen(style_.color);
    const DeviceFont& font = context.fonts->get(style_.font);
    // A single line whose characters the font has is drawn from its glyphs
    // directly: the general text layout costs several times more, and a
    // listing paints thousands of cells.
    QList<quint32> glyphs;
    if (!style_.wordWrap) {
        glyphs = font.glyphs.glyphIndexesForString(content);
        // Glyph index 0 means the font lacks the character. One such character drops the whole
        // list, and the line goes to drawText, which can take glyphs from other fonts.
        if (glyphs.contains(0u))
            glyphs.clear();
    }
    if (glyphs.isEmpty()) {
        painter.setFont(font.font);
        if (style_.wordWrap) {
            QTextOption option(style_.alignment);
            // A word longer than the line is broken inside instead of running past the edge.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            painter.drawText(device, content, option);
        } else {
            painter.drawText(device, static_cast<int>(style_.alignment) | Qt::TextSingleLine, content);
        }
        return;
    }
    const QList<QPointF> advances = font.glyphs.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    // Each glyph starts where the advances before it end: advances 5, 6 and 4 give positions 0, 5
    // and 11, and a total of 15 that serves the alignment and the cut below.
    QList<QPointF> positions;
    positions.reserve(advances.size());
    double advance = 0;
    for (const QPointF& step : advances) {
        positions.append(QPointF(advance, 0));
        advance += step.x();
    }
    // With the rectangle from 100 to 150 and a total advance of 15, left alignment starts at 100,
    // right at 135 and centre at 117.5.
    double x = device.left();
    if (style_.alignment & Qt::AlignRight)
        x = device.right() - advance;
    else if (style_.alignment & Qt::AlignHCenter)
        x = device.left() + (device.width() - advance) / 2;
    // Glyph runs are placed by their baseline, not their top. With top 20, height 16, font height
    // 12 and ascent 9, vertical centring gives 20 + 2 + 9 = 31.
    double baseline = device.top() + font.ascent;
    if (style_.alignment & Qt::AlignBottom)
        baseline = device.bottom() - font.descent;
    else if (style_.alignment & Qt::AlignVCenter)
        baseline = device.top() + (device.height() - font.height) / 2 + font.ascent;

    QGlyphRun run;
    run.setRawFont(font.glyphs);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // Text wider than its item is cut at the item's edges.
    const bool cut = advance > device.width();
    if (cut) {
        // Saved and restored only when cutting, so the narrower clip does not reach the items
        // painted next.
        painter.save();
        painter.setClipRect(device, Qt::IntersectClip);
    }
    painter.drawGlyphRun(QPointF(x, baseline), run);
    if (cut)
        painter.restore();
}

Label::Label(QString name, const QRectF& geometry, QString caption)
    : TextItem(std::move(name), geometry)
    , caption_(std::move(caption))
{
}

QString Label::text(const PaintContext&) const
{
    return caption_;
}

DataText::DataText(QString name, const QRectF& geometry, QString fieldName)
    : TextItem(std::move(name), geometry)
    , fieldName_(std::move(fieldName))
{
}

void DataText::prepare(const Report& report)
{
    // Cleared first, so that neither an empty name nor a failed lookup leaves the field of an
    // earlier report behind. The pointer is not owned, and a later setFieldName() has no effect on
    // the text until prepare() runs again.
    field_ = nullptr;
    if (fieldName_.isEmpty())
        return;
    field_ = &report.pipeline().field(fieldName_, name());
}

QString DataText::text(const PaintContext& context) const
{
    if (field_ == nullptr || context.pipeline == nullptr)
        return {};
    return context.pipeline->displayText(context.record, *field_, displayFormat_);
}

SystemData::SystemData(QString name, const QRectF& geometry, SystemDataKind kind)
    : TextItem(std::move(name), geometry)
    , kind_(kind)
{
}

bool SystemData::needsPageCount() const
{
    // Must list each kind for which text() reads context.pageCount.
    return kind_ == SystemDataKind::PageCount || kind_ == SystemDataKind::PageOfPages;
}

QString SystemData::text(const PaintContext& context) const
{
    const db::FormatSettings& settings = db::displaySettings();
    switch (kind_) {
    case SystemDataKind::Date:
        return db::formatDate(settings.shortDateFormat, context.issued.date(), settings);
    case SystemDataKind::Time:
        return db::formatDateTime(QStringLiteral("hh:nn:ss"), context.issued, settings);
    case SystemDataKind::DateTime:
        return db::formatDateTime(settings.shortDateFormat + QStringLiteral(" hh:nn:ss"), context.issued, settings);
    case SystemDataKind::PageNumber:
        return QString::number(context.pageNumber);
    case SystemDataKind::PageCount:
        return QString::number(context.pageCount);
    case SystemDataKind::PageOfPages:
        return QStringLiteral("Página %1 de %2").arg(context.pageNumber).arg(context.pageCount);
    }
    return {};
}

} // namespace platform::report
