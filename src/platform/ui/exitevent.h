#pragma once

#include "platform/ui/guard.h"

#include <QObject>

#include <functional>
#include <utility>

namespace platform::ui {

// A handler bound to a control's event, taking the control as sender.
using NotifyEvent = std::function<void(QObject* Sender)>;

// The exit event of an edit control: runs when the focus leaves the control.
// It is a replaceable value, so a form can detach it, call it itself and
// attach it again while it finishes an edit before saving.
class ExitEventSource {
public:
    const NotifyEvent& onExit() const { return onExit_; }
    void setOnExit(NotifyEvent handler) { onExit_ = std::move(handler); }
    NotifyEvent takeOnExit() { return std::exchange(onExit_, NotifyEvent()); }

protected:
    ~ExitEventSource() = default;

    void fireExit(QObject* sender)
    {
        if (onExit_)
            guarded([&] { onExit_(sender); });
    }

private:
    NotifyEvent onExit_;
};

} // namespace platform::ui

namespace platform::ui {

// Detaches a control's exit handler for its lifetime and gives it back on
// every path, so a form can finish an edit and run the check itself, once.
class DetachedExitHandler {
public:
    explicit DetachedExitHandler(QObject* control)
        : source_(dynamic_cast<ExitEventSource*>(control))
        , handler_(source_ ? source_->takeOnExit() : NotifyEvent())
    {
    }
    ~DetachedExitHandler()
    {
        if (source_)
            source_->setOnExit(std::move(handler_));
    }
    DetachedExitHandler(const DetachedExitHandler&) = delete;
    DetachedExitHandler& operator=(const DetachedExitHandler&) = delete;

    // The detached handler; empty when the control has none.
    const NotifyEvent& handler() const { return handler_; }

private:
    ExitEventSource* source_;
    NotifyEvent handler_;
};

} // namespace platform::ui
