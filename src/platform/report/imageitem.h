#pragma once

#include "platform/report/item.h"

#include <QImage>

namespace platform::report {

enum class ImageFit {
    Stretch,     // fills the rectangle
    KeepAspect,  // as large as fits, with its proportions, centred
};

// A picture; an item without one prints nothing.
class ImageItem : public Item {
public:
    ImageItem(QString name, const QRectF& geometry, ImageFit fit = ImageFit::Stretch);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }
    void clear() { image_ = QImage(); }

    ImageFit fit() const { return fit_; }
    void setFit(ImageFit fit) { fit_ = fit; }

    void paint(const PaintContext& context, const QRectF& rect) const override;

private:
    QImage image_;
    ImageFit fit_;
};

} // namespace platform::report
