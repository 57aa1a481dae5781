#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace platform::ui {

// Counts the focus-in events that reach a widget.
class FocusInCounter : public QObject {
public:
    explicit FocusInCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::FocusIn ? 1 : 0;
        return false;
    }
};

} // namespace platform::ui
