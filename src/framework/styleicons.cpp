#include "framework/styleicons.h"

#include <QWidget>

#include <map>
#include <utility>

namespace framework {

QIcon styleIcon(QStyle::StandardPixmap icon, const QWidget* widget)
{
    // Keyed by the style as well: a widget with a style of its own gets that style's icon.
    static std::map<std::pair<const QStyle*, QStyle::StandardPixmap>, QIcon> icons;
    const QStyle* style = widget->style();
    const auto key = std::make_pair(style, icon);
    auto found = icons.find(key);
    if (found == icons.end())
        found = icons.emplace(key, style->standardIcon(icon)).first;
    return found->second;
}

} // namespace framework
