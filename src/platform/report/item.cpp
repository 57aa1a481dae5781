/*
 * Gives items their default measures and works out where each prints in its band. placedRect takes
 * width, height and alignment from virtual methods, so a derived item changes its place by
 * overriding those.
 */
#include "platform/report/item.h"

#include <utility>

namespace platform::report {

Item::Item(QString name, const QRectF& geometry)
    : name_(std::move(name))
    , geometry_(geometry)
{
}

Item::~Item() = default;

void Item::prepare(const Report&)
{
}

double Item::neededHeight(const PaintContext&) const
{
    return geometry_.height();
}

double Item::placedWidth(const PaintContext&) const
{
    return geometry_.width();
}

QRectF Item::placedRect(double bandWidth, const PaintContext& context) const
{
    // Spanning wins over alignToBand and ignores the item's own left and width.
    if (spanBand_)
        return {0, geometry_.top(), bandWidth, neededHeight(context)};
    const double width = placedWidth(context);
    double left = geometry_.left();
    if (alignToBand_) {
        const Qt::Alignment horizontal = horizontalAlignment();
        // In a band 190 wide, an item 40 wide starts at 150 when right-aligned and at 75 when
        // centred.
        if (horizontal & Qt::AlignRight)
            left = bandWidth - width;
        else if (horizontal & Qt::AlignHCenter)
            left = (bandWidth - width) / 2;
        else
            left = 0;
    }
    return {left, geometry_.top(), width, neededHeight(context)};
}

} // namespace platform::report
