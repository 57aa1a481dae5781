#include "platform/ui/focushold.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

namespace {

bool inside(const QObject* object, const QWidget* widget)
{
    for (const QObject* o = object; o; o = o->parent())
        if (o == widget)
            return true;
    return false;
}

// While the focus goes back to the control that keeps it: the control it
// was going to would be told that it lost a focus it never had. Nothing
// but the keeper hears about focus changes until then.
class FocusEventMute : public QObject {
public:
    explicit FocusEventMute(const QWidget* keeper)
        : keeper_(keeper)
    {
        qApp->installEventFilter(this);
    }
    ~FocusEventMute() override { qApp->removeEventFilter(this); }
    FocusEventMute(const FocusEventMute&) = delete;
    FocusEventMute& operator=(const FocusEventMute&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool focusChange = event->type() == QEvent::FocusOut || event->type() == QEvent::FocusAboutToChange;
        return focusChange && watched != keeper_;
    }

private:
    const QWidget* keeper_;
};

// A click that tried to move the focus to a control is delivered to that
// control right after the focus change; a refused move drops it, so a
// button is not pressed and a box is not ticked behind the user's back.
// It disarms at the next key or click anywhere else in the window (a
// message box shown meanwhile is another window and does not count).
class ClickDrop : public QObject {
public:
    explicit ClickDrop(QWidget* target)
        : QObject(target)
        , target_(target)
        , window_(target->window())
    {
        qApp->installEventFilter(this);
    }
    ~ClickDrop() override { qApp->removeEventFilter(this); }
    ClickDrop(const ClickDrop&) = delete;
    ClickDrop& operator=(const ClickDrop&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
        if (done_ || !watched->isWidgetType() || (!click && type != QEvent::KeyPress))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        done_ = true;
        deleteLater();
        return click && inside(widget, target_);
    }

private:
    QWidget* target_;
    QWidget* window_;
    bool done_ = false;
};

} // namespace

bool leavesControl(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

void holdFocus(QWidget* control, const QFocusEvent* event)
{
    QWidget* target = QApplication::focusWidget();
    // Disabled, hidden or cleared: the focus cannot stay, and nobody chose
    // another control.
    if (!target || target == control || target->window() != control->window() || !control->isEnabled() ||
        !control->isVisible())
        return;
    if (event->reason() == Qt::MouseFocusReason)
        new ClickDrop(target);
    const FocusEventMute mute(control);
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace platform::ui
