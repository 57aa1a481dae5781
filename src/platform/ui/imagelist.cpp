#include "platform/ui/imagelist.h"

namespace platform::ui {

ImageList::ImageList(const QString& name, QSize size, QObject* parent)
    : QObject(parent)
    , size_(size)
{
    setObjectName(name);
}

int ImageList::add(const QIcon& icon)
{
    icons_.push_back(icon);
    return count() - 1;
}

QIcon ImageList::icon(int index) const
{
    return index >= 0 && index < count() ? icons_[static_cast<std::size_t>(index)] : QIcon();
}

} // namespace platform::ui
