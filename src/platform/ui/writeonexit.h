#pragma once

#include "platform/ui/focushold.h"
#include "platform/ui/guard.h"

#include <exception>

class QFocusEvent;

namespace platform::ui {

// Writes what was typed into the field as the focus leaves a data-aware
// control. A value the field refuses keeps the user on the control with the
// text as typed; the failure is reported once the focus is back. False then.
template <class Control>
bool writeOnExit(Control* control, const QFocusEvent* event)
{
    std::exception_ptr refused;
    try {
        control->updateData();
    } catch (...) {
        refused = std::current_exception();
    }
    if (!refused)
        return true;
    holdFocus(control, event);
    control->selectAll();
    dispatchException(refused);
    return false;
}

} // namespace platform::ui
