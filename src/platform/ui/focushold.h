#pragma once

class QFocusEvent;
class QWidget;

namespace platform::ui {

// True when a focus-out event means the user is leaving the control, not
// switching windows or opening a pop-up.
bool leavesControl(const QFocusEvent* event);

// For a control that refuses to be left (a value out of range, a field
// check that failed): called from its focus-out handler, takes the focus
// back at once, before the control the focus was going to sees it. That
// control gets neither focus in nor focus out (so its enter and exit
// handlers do not run and its own checks cannot take the focus back in
// turn), and the click that chose it is dropped. Does nothing when the
// focus is not moving to another control of the same window.
void holdFocus(QWidget* control, const QFocusEvent* event);

} // namespace platform::ui
