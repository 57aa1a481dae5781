#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace platform::ui {

// Shows a window modally: every other window of the application refuses
// input until it is hidden or destroyed, and the call returns then. The
// window keeps its own modality setting afterwards.
void showModal(QWidget& window);

// Runs a dialog that tells the user something (the error dialog) and
// returns its result. While a modal hook is installed the hook answers it
// instead of a user, as message boxes are answered in tests and unattended
// runs.
int execModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog& dialog)>;

// Installs a hook for its lifetime and puts the previous one back afterwards.
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook);
    ~ScopedModalHook();
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};

// What a dialog says: the texts of its labels and read-only text boxes, in
// the order of their creation, one to a line. For hooks that log or record it.
QString dialogText(const QWidget& dialog);

} // namespace platform::ui
