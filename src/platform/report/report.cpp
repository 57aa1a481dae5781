/*
 * Holds a report's page setup, bands and data, and paints its pages. start() opens the data and
 * creates the Pagination that the page queries go through; until then they report no pages.
 * paintPage() takes the plan of one page, whose bands are placed in millimetres below the top
 * margin, and draws them in device dots. The plan points at the bands owned here, so bands must
 * not be replaced while a page is being painted.
 */
#include "platform/report/report.h"

#include "platform/report/fontcache.h"
#include "platform/report/pagination.h"
#include "platform/report/units.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace platform::report {

namespace {

// How far above or below its band an item may be drawn and still show in a
// part of the page that does not hold the band.
constexpr double kOverreach = 10;

} // namespace

Report::Report(QString name)
    : name_(std::move(name))
{
}

// Defined here because the unique_ptr member needs the complete Pagination type to delete it.
Report::~Report() = default;

// A4 is 210 x 297 mm, and turned to landscape 297 x 210.
QSizeF Report::paperSize() const
{
    const QSizeF size = pageSize_.size(QPageSize::Millimeter);
    return orientation_ == QPageLayout::Landscape ? size.transposed() : size;
}

double Report::bandWidth() const
{
    return paperSize().width() - margins_.left() - margins_.right();
}

double Report::printableHeight() const
{
    return paperSize().height() - margins_.top() - margins_.bottom();
}

// Replacing a band destroys the old one, so pointers to it no longer hold. The returned pointer
// stays owned by the report.
Band* Report::addBand(BandKind kind, const QString& name, double height)
{
    std::erase_if(bands_, [kind](const auto& band) { return band->kind() == kind; });
    bands_.push_back(std::make_unique<Band>(kind, name, height));
    return bands_.back().get();
}

Band* Report::band(BandKind kind) const
{
    for (const auto& band : bands_)
        if (band->kind() == kind)
            return band.get();
    return nullptr;
}

Item* Report::findItem(const QString& name) const
{
    for (const auto& band : bands_)
        if (Item* item = band->findItem(name))
            return item;
    return nullptr;
}

// The old pages go first, so a run that throws on the way leaves a report without pages rather
// than one with stale ones.
void Report::start()
{
    started_ = false;
    pagination_.reset();
    if (beforePrint_)
        beforePrint_();
    pipeline_.open();
    needsPageCount_ = false;
    // Items are prepared even in a disabled band, but only enabled bands can ask for the page
    // count.
    for (const auto& band : bands_) {
        for (const auto& item : band->items())
            if (item->enabled())
                item->prepare(*this);
        needsPageCount_ = needsPageCount_ || (band->enabled() && band->needsPageCount());
    }
    issued_ = QDateTime::currentDateTime();
    // Pagination may look for the first record as soon as it is built, and its layouts read the
    // time of issue, so both must be ready by now.
    pagination_ = std::make_unique<Pagination>(*this);
    started_ = true;
}

bool Report::hasPage(int number)
{
    return pagination_ != nullptr && pagination_->hasPage(number);
}

int Report::knownPageCount() const
{
    return pagination_ != nullptr ? pagination_->knownPages() : 0;
}

bool Report::complete() const
{
    return pagination_ != nullptr && pagination_->complete();
}

int Report::pageCount()
{
    if (pagination_ == nullptr)
        return 0;
    // No report reaches this number, so the search ends only when the last page has been laid out.
    hasPage(std::numeric_limits<int>::max());
    return pagination_->knownPages();
}

void Report::pageLaidOut(int number) const
{
    if (onPageLaidOut_)
        onPageLaidOut_(number);
}

void Report::paintPage(int number, QPainter& painter, double dotsPerInch)
{
    if (!hasPage(number))
        return;
    PaintContext context;
    context.painter = &painter;
    const QPaintDevice& device = *painter.device();
    context.dotsPerMmX = (dotsPerInch > 0 ? dotsPerInch : device.logicalDpiX()) / kMmPerInch;
    context.dotsPerMmY = (dotsPerInch > 0 ? dotsPerInch : device.logicalDpiY()) / kMmPerInch;
    // Drawing at 192 dpi on a device that reports 96 gives a font scale of 2.
    if (dotsPerInch > 0)
        context.fontScale = dotsPerInch / device.logicalDpiY();
    FontCache fonts(device, context.fontScale);
    context.fonts = &fonts;
    context.pageNumber = number;
    context.pipeline = &pipeline_;
    context.issued = issued_;
    // Planning comes before the check of complete(), since planning the last page is what
    // completes the run. That page then knows the count even if no band asked for it.
    const PagePlan page = pagination_->plan(number);
    if (needsPageCount_)
        context.pageCount = pageCount();
    else if (complete())
        context.pageCount = knownPageCount();

    // Bands outside what the painter may paint are skipped (a viewer shows a
    // part of the page), with room for items that reach past their band.
    const QRectF visible = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const double width = bandWidth();
    for (const PlacedBand& placed : page.bands) {
        Band& band = *placed.band;
        // Runs ahead of the visibility test, so bands out of view get the call too, once per
        // placed band and again on each repaint.
        band.runBeforePrint();
        const QPointF origin(margins_.left(), margins_.top() + placed.top);
        const QRectF area(origin, QSizeF(width, placed.height));
        // A band from 50 to 60 mm counts as 40 to 70 here. An unclipped painter leaves visible
        // null and skips nothing.
        if (!visible.isNull() && !context.toDevice(area.adjusted(0, -kOverreach, 0, kOverreach)).intersects(visible))
            continue;
        // The paper is white already.
        if (band.background().isValid() && band.background() != QColor(Qt::white))
            painter.fillRect(context.toDevice(area), band.background());
        context.record = placed.record;
        painter.save();
        // Intersecting keeps the clip the caller set; replacing it would let a cut band paint
        // outside the part being redrawn.
        if (placed.cut)
            painter.setClipRect(context.toDevice(area), Qt::IntersectClip);
        for (const auto& item : band.items()) {
            if (item->enabled())
                item->paint(context, item->placedRect(width, context).translated(origin));
        }
        painter.restore();
        // The frame comes after restore() so that the clip of a cut band does not take the outer
        // half of its lines, which are centred on the edges.
        const BandFrame& frame = band.frame();
        if (frame.any()) {
            QPen pen(frame.color);
            pen.setWidthF(frame.width * context.dotsPerMmY);
            painter.setPen(pen);
            const QRectF edges = context.toDevice(area);
            if (frame.top)
                painter.drawLine(edges.topLeft(), edges.topRight());
            if (frame.bottom)
                painter.drawLine(edges.bottomLeft(), edges.bottomRight());
            if (frame.left)
                painter.drawLine(edges.topLeft(), edges.bottomLeft());
            if (frame.right)
                painter.drawLine(edges.topRight(), edges.bottomRight());
        }
    }
}

} // namespace platform::report
