/*
 * Paints the gauging screens' small status pictures in code, so no image files are needed. Each
 * painter function starts from a transparent square of kSize and returns a finished pixmap, and
 * criaImgList puts them into a new list in a fixed order.
 */
#include "gauging/afericaoicones.h"

#include "platform/ui/imagelist.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gauging {

namespace {

constexpr int kSize = 16;

QPixmap blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap warningTriangle(const QColor& fill)
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    painter.setPen(QPen(fill.darker(160), 1));
    painter.setBrush(fill);
    painter.drawPath(triangle);
    // The exclamation mark.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The bar spans 7.2 to 8.8, centred on x = 8 like the dot below it and the triangle's tip.
    painter.drawRect(QRectF(7.2, 5, 1.6, 5.2));
    painter.drawEllipse(QPointF(8, 12.2), 0.9, 0.9);
    return pixmap;
}

QPixmap checkMark()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0, 150, 40), 2.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath check;
    check.moveTo(2.5, 8.5);
    check.lineTo(6.5, 12.5);
    check.lineTo(13.5, 3.5);
    painter.drawPath(check);
    return pixmap;
}

} // namespace

platform::ui::ImageList* criaImgList(const QString& name, QObject* parent)
{
    auto* images = new platform::ui::ImageList(name, QSize(kSize, kSize), parent);
    // The order of these calls gives the indexes, so it must match IconeAfericao: red 0, yellow 1,
    // green 2.
    images->add(QIcon(warningTriangle(QColor(220, 30, 30))));
    images->add(QIcon(warningTriangle(QColor(250, 200, 20))));
    images->add(QIcon(checkMark()));
    return images;
}

} // namespace gauging
