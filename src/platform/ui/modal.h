#pragma once

class QWidget;

namespace platform::ui {

// Shows a window modally: every other window of the application refuses
// input until it is hidden or destroyed, and the call returns then. The
// window keeps its own modality setting afterwards.
void showModal(QWidget& window);

} // namespace platform::ui
