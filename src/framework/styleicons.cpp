#include "framework/styleicons.h"

#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>

namespace framework {

namespace {

using IconKey = std::pair<const QStyle*, QStyle::StandardPixmap>;

std::map<IconKey, QIcon>& cachedIcons()
{
    static std::map<IconKey, QIcon> icons;
    return icons;
}

bool ofStyle(const std::pair<const IconKey, QIcon>& entry, const QStyle* style)
{
    return entry.first.first == style;
}

// A style that goes takes its icons along: a later style at the same address
// must not be handed them.
void forgetWhenDestroyed(const QStyle* style)
{
    QObject::connect(style, &QObject::destroyed,
                     [style] { std::erase_if(cachedIcons(), [style](const auto& entry) { return ofStyle(entry, style); }); });
}

} // namespace

QIcon styleIcon(QStyle::StandardPixmap icon, const QWidget* widget)
{
    std::map<IconKey, QIcon>& icons = cachedIcons();
    const QStyle* style = widget->style();
    const IconKey key{style, icon};
    if (const auto found = icons.find(key); found != icons.end())
        return found->second;
    if (std::none_of(icons.begin(), icons.end(), [style](const auto& entry) { return ofStyle(entry, style); }))
        forgetWhenDestroyed(style);
    return icons.emplace(key, style->standardIcon(icon)).first->second;
}

} // namespace framework
