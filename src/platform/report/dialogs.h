#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace platform::report {

// The platform's print dialog: true when the user confirmed, with the
// printer holding the choices made.
bool runPrintDialog(QPrinter& printer, QWidget* parent);

// Asks where to save a PDF, suggesting a name; empty when the user gave
// up. A name without a suffix gets ".pdf".
QString askPdfFileName(QWidget* parent, const QString& suggested);

// Answers the dialogs instead of the user, for tests and unattended runs;
// each installs its hook for its lifetime and puts the previous one back.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
using SaveFileHook = std::function<QString(const QString& suggested)>;

class ScopedPrintDialogHook {
public:
    explicit ScopedPrintDialogHook(PrintDialogHook hook);
    ~ScopedPrintDialogHook();
    ScopedPrintDialogHook(const ScopedPrintDialogHook&) = delete;
    ScopedPrintDialogHook& operator=(const ScopedPrintDialogHook&) = delete;

private:
    PrintDialogHook previous_;
};

class ScopedSaveFileHook {
public:
    explicit ScopedSaveFileHook(SaveFileHook hook);
    ~ScopedSaveFileHook();
    ScopedSaveFileHook(const ScopedSaveFileHook&) = delete;
    ScopedSaveFileHook& operator=(const ScopedSaveFileHook&) = delete;

private:
    SaveFileHook previous_;
};

} // namespace platform::report
