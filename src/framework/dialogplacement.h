#pragma once

class QWidget;

namespace framework {

// Moves a window, frame included, to the centre of its screen.
void centerOnScreen(QWidget& window);

} // namespace framework
