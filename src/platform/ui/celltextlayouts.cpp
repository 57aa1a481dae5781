#include "platform/ui/celltextlayouts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTextOption>

namespace platform::ui {

namespace {

// Lays a text out in one line of the width, its glyphs kept for drawing;
// gives the line's natural width.
qreal layOut(QTextLayout& layout, const QTextOption& option, int width)
{
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
    return line.naturalTextWidth();
}

} // namespace

CellTextLayouts& CellTextLayouts::shared()
{
    static CellTextLayouts* layouts = [] {
        // The layouts hold font engines: they go with the application, before its fonts do.
        qAddPostRoutine([] { CellTextLayouts::shared().clear(); });
        return new CellTextLayouts;
    }();
    return *layouts;
}

const CellTextLayouts::Line& CellTextLayouts::line(const QString& text, const QFont& font, const QFontMetrics& metrics,
                                                   int width, Qt::Alignment alignment, Qt::LayoutDirection direction,
                                                   Qt::TextElideMode elide)
{
    Key key{text, font, width, static_cast<int>(alignment), static_cast<int>(direction), static_cast<int>(elide)};
    if (const Line* known = lines_.object(key))
        return *known;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(direction);
    option.setAlignment(alignment);
    auto* laid = new Line{QTextLayout(text, font), {}};
    const bool fits = layOut(laid->layout, option, width) <= width;
    laid->size = laid->layout.boundingRect().size();
    if (!fits) {
        laid->layout.setText(metrics.elidedText(text, elide, width));
        layOut(laid->layout, option, width);
    }
    const Line* kept = laid;
    lines_.insert(std::move(key), laid);
    return *kept;
}

} // namespace platform::ui
