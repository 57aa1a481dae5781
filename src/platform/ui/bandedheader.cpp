/*
 * Draws a grid header in one or two rows; sizes, title cells and mouse handling all follow
 * bandRowHeight(), which is zero while the bands are off. The base class lays out and paints the
 * titles, then paintEvent draws the band cells over the upper row, asking bandOf_ which band a
 * column belongs to. Title sizes are kept by text in titleSizes_ and dropped once the font, style
 * or sort indicator setting differs.
 */
#include "platform/ui/bandedheader.h"

#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace platform::ui {

BandedHeader::BandedHeader(BandOf bandOf, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , bandOf_(std::move(bandOf))
{
}

void BandedHeader::setBanded(bool on)
{
    banded_ = on;
    // The height hint depends on the mode, so the layout has to ask for it again; a repaint alone
    // would keep the old height.
    updateGeometry();
    viewport()->update();
}

int BandedHeader::bandRowHeight() const
{
    // Asks the base class's sizeHint(), since this class's own one adds bandRowHeight() and would
    // recurse without end.
    return banded_ ? QHeaderView::sizeHint().height() : 0;
}

QSize BandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandRowHeight();
    return size;
}

QSize BandedHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    // A size, font or picture of a title's own is measured as the base class does.
    const auto own = [&](int role) { return source->headerData(logicalIndex, orientation(), role).isValid(); };
    // source is tested first because own() reads through it.
    if (!source || own(Qt::SizeHintRole) || own(Qt::FontRole) || own(Qt::DecorationRole))
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Polishing can change the font, so it comes before the comparison with the font the sizes
    // were measured in.
    ensurePolished();
    // Checked here, not on the change events: the header measures again
    // while the font change reaches its viewport, before it reaches the header.
    if (titleSizes_.font != font() || titleSizes_.style != style() ||
        titleSizes_.withIndicator != isSortIndicatorShown())
        titleSizes_ = TitleSizes{font(), style(), isSortIndicatorShown(), {}};
    const QString text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto known = titleSizes_.ofText.constFind(text);
    // Columns with the same title share one entry, so only the first of them is measured by the
    // base class.
    if (known == titleSizes_.ofText.cend())
        known = titleSizes_.ofText.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *known;
}

QRect BandedHeader::bandRect(const GridBand* band) const
{
    if (!banded_ || !band)
        return {};
    int left = -1;
    int right = -1;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical) || bandOf_(logical) != band)
            continue;
        const int x = sectionViewportPosition(logical);
        if (left < 0)
            left = x;
        right = x + sectionSize(logical);
    }
    if (left < 0)
        return {};
    return QRect(left, 0, right - left, bandRowHeight());
}

QRect BandedHeader::titleRect(int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return {};
    const int top = bandRowHeight();
    return QRect(sectionViewportPosition(logicalIndex), top, sectionSize(logicalIndex), viewport()->height() - top);
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class paints the title in the lower row; the bands are painted over the upper one.
    QRect title = rect;
    // Only the top edge moves: with a band row of 24, a section 48 high starting at 0 leaves its
    // lower 24 pixels to the title.
    title.setTop(rect.top() + bandRowHeight());
    QHeaderView::paintSection(painter, title, logicalIndex);
}

void BandedHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base class fills in the view's single sort indicator, so it must run before the column's
    // own order replaces it.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!model())
        return;
    // The style's arrow names the direction it points: down for ascending, as the view draws it.
    switch (static_cast<SortOrder>(model()->headerData(logicalIndex, orientation(), kSortOrderRole).toInt())) {
    case SortOrder::Ascending:
        option->sortIndicator = QStyleOptionHeader::SortDown;
        break;
    case SortOrder::Descending:
        option->sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case SortOrder::None:
        option->sortIndicator = QStyleOptionHeader::None;
        break;
    }
}

void BandedHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (!banded_)
        return;
    // Opened only after the base class has returned, as that paints the same viewport with a
    // painter of its own.
    QPainter painter(viewport());
    // Adjacent columns of one band share one cell; a column without a band has its own empty one.
    int visual = 0;
    // Walks the columns in the order shown, not by logical index. Bands A, A, none, A give three
    // cells: one over the first two columns, an empty one, and a second cell for A. A hidden
    // column inside a run does not end it.
    while (visual < count()) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical)) {
            ++visual;
            continue;
        }
        GridBand* band = bandOf_(logical);
        const int left = sectionViewportPosition(logical);
        int right = left + sectionSize(logical);
        int next = visual + 1;
        for (; next < count(); ++next) {
            const int l = logicalIndex(next);
            if (isSectionHidden(l))
                continue;
            if (!band || bandOf_(l) != band)
                break;
            right = sectionViewportPosition(l) + sectionSize(l);
        }
        paintBand(painter, QRect(left, 0, right - left, bandRowHeight()), band ? band->caption() : QString());
        // next is at least visual + 1, so the walk always advances.
        visual = next;
    }
}

void BandedHeader::paintBand(QPainter& painter, const QRect& rect, const QString& caption) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = caption;
    option.textAlignment = Qt::AlignCenter;
    option.section = 0;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void BandedHeader::mousePressEvent(QMouseEvent* event)
{
    // Without bands the row height is 0, so a press inside the viewport goes on to the base class.
    if (event->position().y() < bandRowHeight()) {
        event->ignore();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void BandedHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->position().y() < bandRowHeight()) {
        event->ignore();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

} // namespace platform::ui
