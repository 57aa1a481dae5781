#pragma once

class QWidget;

namespace framework {

// Shows a form modally and returns when it is closed (hidden) or freed.
void showModal(QWidget& form);

} // namespace framework
