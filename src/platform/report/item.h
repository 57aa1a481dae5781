#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform::report {

class DataPipeline;
class FontCache;
class Report;

// What an item needs while it is measured or painted.
struct PaintContext {
    QPainter* painter = nullptr;  // none while the layout only measures
    double dotsPerMmX = 1;
    double dotsPerMmY = 1;
    // Point sizes times this give the sizes the device must be asked for,
    // when the page is painted at another resolution than the device's own.
    double fontScale = 1;
    FontCache* fonts = nullptr;  // the device's fonts, while painting
    int pageNumber = 0;
    int pageCount = 0;  // 0 while the report does not know it
    int record = -1;    // the data record the band prints; -1 for none
    const DataPipeline* pipeline = nullptr;
    QDateTime issued;   // when the run started: every page shows the same

    // From millimetres on the page to the device's pixels.
    QRectF toDevice(const QRectF& mm) const
    {
        return {mm.x() * dotsPerMmX, mm.y() * dotsPerMmY, mm.width() * dotsPerMmX, mm.height() * dotsPerMmY};
    }
};

// Something printed in a band, placed in millimetres from the band's
// top-left corner. Items are owned by their band and found by name.
class Item {
public:
    Item(QString name, const QRectF& geometry);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    const QString& name() const { return name_; }

    const QRectF& geometry() const { return geometry_; }
    void setGeometry(const QRectF& geometry) { geometry_ = geometry; }
    double left() const { return geometry_.left(); }
    double top() const { return geometry_.top(); }
    double width() const { return geometry_.width(); }
    double height() const { return geometry_.height(); }
    double right() const { return geometry_.left() + geometry_.width(); }
    void setLeft(double left) { geometry_.moveLeft(left); }
    void setTop(double top) { geometry_.moveTop(top); }
    void setWidth(double width) { geometry_.setWidth(width); }
    void setHeight(double height) { geometry_.setHeight(height); }

    // A disabled item is not printed.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Free for the report's owner, as designers' components have one.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Placed against the band's left or right edge (or centred) by the
    // item's alignment, whatever its left; it follows the band when the
    // page turns.
    bool alignToBand() const { return alignToBand_; }
    void setAlignToBand(bool on) { alignToBand_ = on; }
    // From the band's left edge to its right edge (lines, bars).
    bool spanBand() const { return spanBand_; }
    void setSpanBand(bool on) { spanBand_ = on; }

    // Resolves what the item reads from the report before a run; throws
    // ReportError for what cannot work (a field the data lacks).
    virtual void prepare(const Report& report);
    // Whether painting needs the number of pages, which makes the report
    // lay out every page before the first is painted.
    virtual bool needsPageCount() const { return false; }
    // The height the item takes for the record: more than its geometry's
    // only for items that stretch with their content.
    virtual double neededHeight(const PaintContext& context) const;
    // Where the item prints in a band of the given width, relative to the band.
    QRectF placedRect(double bandWidth, const PaintContext& context) const;
    // Paints into `rect`, in millimetres on the page.
    virtual void paint(const PaintContext& context, const QRectF& rect) const = 0;

protected:
    virtual double placedWidth(const PaintContext& context) const;
    virtual Qt::Alignment horizontalAlignment() const { return Qt::AlignLeft; }

private:
    QString name_;
    QRectF geometry_;
    bool enabled_ = true;
    int tag_ = 0;
    bool alignToBand_ = false;
    bool spanBand_ = false;
};

} // namespace platform::report
