#include "platform/ui/gridview.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform::ui {

GridView::GridView(QWidget* parent)
    : QTableView(parent)
{
    setGridStyle(Qt::NoPen);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!showGrid() || gridStyle() != Qt::NoPen || horizontalHeader()->count() == 0 ||
        verticalHeader()->count() == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(viewport());
    for (const QRect& dirty : event->region())
        paintGridLines(painter, dirty, color);
}

void GridView::paintGridLines(QPainter& painter, QRect dirty, const QColor& color) const
{
    // The same lines, over the same part of each dirty rectangle, as the base class draws.
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const bool rightToLeft = isRightToLeft();
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    dirty.setBottom(std::min(dirty.bottom(), lastY));
    if (rightToLeft)
        dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
    else
        dirty.setRight(std::min(dirty.right(), lastX));
    if (!dirty.isValid())
        return;
    int left = columns->visualIndexAt(dirty.left());
    int right = columns->visualIndexAt(dirty.right());
    if (rightToLeft)
        std::swap(left, right);
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns->count() - 1;
    int bottom = rows->visualIndexAt(dirty.bottom());
    if (bottom == -1)
        bottom = rows->count() - 1;
    const int top = rows->visualIndexAt(dirty.top());
    if (top == -1 || top > bottom)
        return;
    while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
        --bottom;
    for (int visual = top; visual <= bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row))
            continue;
        const int y = rowViewportPosition(row) + rowHeight(row) - 1;
        painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), color);
    }
    for (int visual = left; visual <= right; ++visual) {
        const int column = columns->logicalIndex(visual);
        if (columns->isSectionHidden(column))
            continue;
        int x = columnViewportPosition(column);
        if (!rightToLeft)
            x += columnWidth(column) - 1;
        painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
    }
}

} // namespace platform::ui
