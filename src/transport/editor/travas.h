#pragma once

class QWidget;

namespace transport {

// The editor's look of a locked control: read-only in the button-face
// colour (disabled, for a kind of control that has no read-only mode);
// unlocked, editable in the window colour.
void travaControle(QWidget* controle, bool travado);

}  // namespace transport
