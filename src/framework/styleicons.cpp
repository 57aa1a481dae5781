#include "framework/styleicons.h"

#include <QApplication>
#include <QByteArrayView>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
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

// The default style makes such an icon from image files of three sizes, all
// decoded when the icon is made, and its standard pixmap is the smallest of
// them, the one a button draws. Another style (the host's own, a proxy) or an
// icon theme may draw them otherwise, so only this one is trusted.
bool smallestIsTheStandardPixmap(const QStyle* style)
{
    return QIcon::themeName().isEmpty() && QByteArrayView(style->metaObject()->className()) == "QFusionStyle";
}

// The style's icon, starting from its standard pixmap: the style's whole icon
// is read the first time any other size, mode or scale is asked for, so what
// is drawn is always what the style's own icon draws.
class StandardPixmapFirst : public QIconEngine {
public:
    StandardPixmapFirst(QStyle* style, QStyle::StandardPixmap which, QPixmap smallest)
        : style_(style)
        , which_(which)
        , smallest_(std::move(smallest))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        whole().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmallest(size, mode, state) ? size : whole().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmallest(size, mode, state) ? smallest_ : whole().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        return whole().pixmap(size / scale, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return whole().availableSizes(mode, state); }

    QIconEngine* clone() const override { return new StandardPixmapFirst(*this); }

private:
    StandardPixmapFirst(const StandardPixmapFirst&) = default;

    bool isSmallest(const QSize& size, QIcon::Mode mode, QIcon::State state) const
    {
        return !whole_ && size == smallest_.size() && mode == QIcon::Normal && state == QIcon::Off;
    }

    const QIcon& whole()
    {
        if (!whole_) {
            // Should the style have gone meanwhile, its successor's icon.
            const QStyle* style = style_ ? style_.data() : QApplication::style();
            whole_ = style ? style->standardIcon(which_) : QIcon();
        }
        return *whole_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPixmap smallest_;
    std::optional<QIcon> whole_;
};

QIcon readIcon(QStyle* style, QStyle::StandardPixmap which)
{
    if (smallestIsTheStandardPixmap(style)) {
        QPixmap smallest = style->standardPixmap(which);
        if (!smallest.isNull() && smallest.devicePixelRatio() == 1.0)
            return QIcon(new StandardPixmapFirst(style, which, std::move(smallest)));
    }
    return style->standardIcon(which);
}

} // namespace

QIcon styleIcon(QStyle::StandardPixmap icon, const QWidget* widget)
{
    std::map<IconKey, QIcon>& icons = cachedIcons();
    QStyle* style = widget->style();
    const IconKey key{style, icon};
    if (const auto found = icons.find(key); found != icons.end())
        return found->second;
    if (std::none_of(icons.begin(), icons.end(), [style](const auto& entry) { return ofStyle(entry, style); }))
        forgetWhenDestroyed(style);
    return icons.emplace(key, readIcon(style, icon)).first->second;
}

} // namespace framework
