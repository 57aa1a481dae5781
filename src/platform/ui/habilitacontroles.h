#pragma once

class QWidget;

namespace platform::ui {

// Enables or disables the controls inside a container, depth first: edit
// boxes become read-only (they stay focusable and selectable), buttons,
// boxes, date edits, radio groups and grids are greyed out; containers
// (panels, group boxes, scroll areas), labels and other controls (lists and
// tables that are not grids) stay as they are.
void HabilitaControles(QWidget* container, bool enable);

} // namespace platform::ui
