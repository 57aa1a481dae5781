/*
 * Draws a line or a rectangle inside its item's area, converting millimetres to device dots
 * through the paint context.
 */
#include "platform/report/shape.h"

#include <QPainter>
#include <QPen>

#include <utility>

namespace platform::report {

Shape::Shape(QString name, const QRectF& geometry, ShapeKind kind)
    : Item(std::move(name), geometry)
    , kind_(kind)
{
}

void Shape::paint(const PaintContext& context, const QRectF& rect) const
{
    QPainter& painter = *context.painter;
    const QRectF device = context.toDevice(rect);
    QPen pen(penColor_);
    pen.setWidthF(penWidth_ * context.dotsPerMmY);
    // Flat caps end a line exactly at the area's edges; square ones would add half the pen width
    // at each end.
    pen.setCapStyle(Qt::FlatCap);
    switch (kind_) {
    // The line runs through the middle: an area from 10 to 14 mm draws it at 12.
    case ShapeKind::HorizontalLine:
        painter.setPen(pen);
        painter.drawLine(QPointF(device.left(), device.center().y()), QPointF(device.right(), device.center().y()));
        break;
    case ShapeKind::VerticalLine:
        // This thickness runs across the page, so it takes the horizontal resolution.
        pen.setWidthF(penWidth_ * context.dotsPerMmX);
        painter.setPen(pen);
        painter.drawLine(QPointF(device.center().x(), device.top()), QPointF(device.center().x(), device.bottom()));
        break;
    case ShapeKind::Rectangle:
        // Filling first keeps the border on top.
        if (fill_.isValid())
            painter.fillRect(device, fill_);
        if (border_) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(device);
        }
        break;
    }
}

} // namespace platform::report
