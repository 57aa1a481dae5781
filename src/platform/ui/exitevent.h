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
