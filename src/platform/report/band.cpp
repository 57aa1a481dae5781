/*
 * Holds the items of one band in the order they were added and works out what the band needs from
 * them. The band owns its items, so a pointer it hands out is good until removeItem or the end of
 * the band. Disabled items stay in the list but count neither for the height nor for the page
 * count.
 */
#include "platform/report/band.h"

#include <algorithm>

namespace platform::report {

Band::Band(BandKind kind, QString name, double height)
    : kind_(kind)
    , name_(std::move(name))
    , height_(height)
{
}

Item* Band::addItem(std::unique_ptr<Item> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

Item* Band::addItemToRight(std::unique_ptr<Item> item, double spacing, double firstLeft)
{
    double left = firstLeft;
    if (!items_.empty()) {
        // The rightmost is the one whose right edge lies furthest, not the last added: with edges
        // at 50 and 30 and a spacing of 2, the new item starts at 52.
        const auto rightmost = std::max_element(items_.begin(), items_.end(),
                                                [](const auto& a, const auto& b) { return a->right() < b->right(); });
        left = (*rightmost)->right() + spacing;
    }
    item->setLeft(left);
    return addItem(std::move(item));
}

void Band::removeItem(const Item* item)
{
    std::erase_if(items_, [item](const auto& owned) { return owned.get() == item; });
}

Item* Band::findItem(const QString& name) const
{
    for (const auto& item : items_)
        if (item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

void Band::runBeforePrint()
{
    if (beforePrint_)
        beforePrint_(*this);
}

double Band::neededHeight(const PaintContext& context) const
{
    // Only items that stretch grow the band; one drawn past its edge does not.
    double result = height_;
    for (const auto& item : items_) {
        if (!item->enabled())
            continue;
        const double needed = item->neededHeight(context);
        // In a band 10 high, an item at top 4 with height 5 that needs 9 makes the result 13.
        if (needed > item->height())
            result = std::max(result, item->top() + needed);
    }
    return result;
}

bool Band::needsPageCount() const
{
    return std::any_of(items_.begin(), items_.end(),
                       [](const auto& item) { return item->enabled() && item->needsPageCount(); });
}

} // namespace platform::report
