#pragma once

#include "platform/report/item.h"
#include "platform/report/units.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::report {

enum class BandKind {
    Title,         // once, at the top of the first page
    PageHeader,    // at the top of every page
    ColumnHeader,  // under the page header (and the title) of every page
    Detail,        // once for every record of the data
    Summary,       // once, after the last record
    PageFooter,    // at the bottom of every page
};

// Lines drawn along the band's edges.
struct BandFrame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    QColor color = Qt::black;
    double width = px(1);

    bool any() const { return top || bottom || left || right; }
};

// A horizontal strip of the page with its items. Its width is the page's
// between the margins, so it follows the page when it turns; its height
// grows when a stretching item needs more.
class Band {
public:
    using Handler = std::function<void(Band&)>;

    Band(BandKind kind, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // An invalid colour (the default) leaves the band transparent.
    QColor background() const { return background_; }
    void setBackground(const QColor& color) { background_ = color; }
    BandFrame& frame() { return frame_; }
    const BandFrame& frame() const { return frame_; }

    template <class T, class... Args>
    T* add(Args&&... args)
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = item.get();
        items_.push_back(std::move(item));
        return raw;
    }
    Item* addItem(std::unique_ptr<Item> item);
    // Places the item `spacing` to the right of the rightmost item already
    // in the band, or at `firstLeft` in an empty band, and adds it.
    Item* addItemToRight(std::unique_ptr<Item> item, double spacing, double firstLeft);
    // Takes the item out of the band and frees it.
    void removeItem(const Item* item);
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    Item* findItem(const QString& name) const;

    // Runs each time the band is printed, before its items are; it may
    // change captions and pictures, and must not depend on how often it runs.
    void setBeforePrint(Handler handler) { beforePrint_ = std::move(handler); }
    void runBeforePrint();

    // The height the band takes for the record being printed.
    double neededHeight(const PaintContext& context) const;
    bool needsPageCount() const;

private:
    BandKind kind_;
    QString name_;
    double height_;
    bool enabled_ = true;
    QColor background_;
    BandFrame frame_;
    std::vector<std::unique_ptr<Item>> items_;
    Handler beforePrint_;
};

} // namespace platform::report
