/*
 * Draws the picture into the item's rectangle, converted to device pixels first, either stretched
 * to it or scaled evenly and centred.
 */
#include "platform/report/imageitem.h"

#include <QPainter>

#include <utility>

namespace platform::report {

ImageItem::ImageItem(QString name, const QRectF& geometry, ImageFit fit)
    : Item(std::move(name), geometry)
    , fit_(fit)
{
}

void ImageItem::paint(const PaintContext& context, const QRectF& rect) const
{
    if (image_.isNull())
        return;
    QRectF target = context.toDevice(rect);
    if (fit_ == ImageFit::KeepAspect) {
        // A 200 x 100 picture in a 300 x 300 target becomes 300 x 150 and starts 75 below the top.
        const QSizeF size = QSizeF(image_.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    context.painter->drawImage(target, image_);
}

} // namespace platform::report
