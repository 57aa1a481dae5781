#pragma once

#include "platform/report/item.h"
#include "platform/report/units.h"

#include <QColor>

namespace platform::report {

enum class ShapeKind {
    HorizontalLine,  // across the middle of the rectangle
    VerticalLine,    // down the middle of the rectangle
    Rectangle,       // a frame, a filled bar, or both
};

// Lines, frames and filled bars.
class Shape : public Item {
public:
    Shape(QString name, const QRectF& geometry, ShapeKind kind);

    ShapeKind kind() const { return kind_; }
    QColor penColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double mm) { penWidth_ = mm; }
    // A rectangle without a border is only its fill.
    bool border() const { return border_; }
    void setBorder(bool on) { border_ = on; }
    // An invalid colour leaves the rectangle unfilled.
    QColor fill() const { return fill_; }
    void setFill(const QColor& color) { fill_ = color; }

    void paint(const PaintContext& context, const QRectF& rect) const override;

private:
    ShapeKind kind_;
    QColor penColor_ = Qt::black;
    double penWidth_ = px(1);
    bool border_ = true;
    QColor fill_;
};

} // namespace platform::report
