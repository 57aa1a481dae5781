#include "platform/ui/toolbar.h"

#include "platform/ui/speedbutton.h"

#include <QHBoxLayout>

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
