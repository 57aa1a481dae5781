#include "platform/ui/toolbar.h"

#include "platform/ui/speedbutton.h"

#include <QHBoxLayout>
#include <QPainter>

namespace platform::ui {

Panel::Panel(const QString& name, QWidget* parent, const QColor& color)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

Bevel::Bevel(const QString& name, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setFixedHeight(3);
}

void Bevel::paintEvent(QPaintEvent* event)
{
    if (frameShape() != QFrame::HLine || frameShadow() != QFrame::Sunken || lineWidth() != 1 || midLineWidth() != 0) {
        QFrame::paintEvent(event);
        return;
    }
    // A dark row over a light one, across the middle, the light one a pixel
    // short on the right as the stroked line leaves it: the same pixels as
    // the style's two polylines at a fraction of their cost.
    const int top = height() / 2 - 1;
    QPainter painter(this);
    painter.fillRect(QRect(0, top, width(), 1), palette().color(QPalette::Dark));
    if (width() > 1)
        painter.fillRect(QRect(0, top + 1, width() - 1, 1), palette().color(QPalette::Light));
    else
        painter.fillRect(QRect(0, top + 1, 1, 1), palette().color(QPalette::Dark));
}

ToolBar::ToolBar(const QString& name, QWidget* parent, int buttonWidth, int buttonHeight)
    : QFrame(parent)
    , layout_(new QHBoxLayout(this))
    , buttonWidth_(buttonWidth)
    , buttonHeight_(buttonHeight)
{
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(buttonHeight);
}

SpeedButton* ToolBar::addButton(SpeedButton* button)
{
    // Given sizes are a guide: a longer translated caption may widen the button.
    button->setMinimumSize(buttonWidth_, buttonHeight_);
    addWidget(button);
    return button;
}

QWidget* ToolBar::addSeparator(const QString& name, int width)
{
    auto* gap = new QWidget(this);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    return addWidget(gap);
}

QWidget* ToolBar::addWidget(QWidget* widget)
{
    // Adding a widget again moves it to the end.
    layout_->removeWidget(widget);
    layout_->insertWidget(layout_->count() - 1, widget);
    return widget;
}

} // namespace platform::ui
