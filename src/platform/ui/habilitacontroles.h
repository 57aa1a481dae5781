#pragma once

class QWidget;

namespace platform::ui {

// Enables or disables the controls inside a container, depth first: edit
// boxes become read-only (they stay focusable and selectable), buttons,
// boxes, date edits, radio groups and grids are greyed out; containers,
// labels and other controls stay as they are.
void HabilitaControles(QWidget* container, bool enable);

} // namespace platform::ui
