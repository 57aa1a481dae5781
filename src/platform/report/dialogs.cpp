/*
 * Asks the user for print settings or a file name, or lets an installed hook answer instead. Each
 * kind of hook has one slot shared by the whole program, which the scoped classes fill and later
 * restore. Nested ones must be destroyed in reverse order of creation, as locals are, or an
 * outdated hook is put back.
 */
#include "platform/report/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace platform::report {

namespace {

PrintDialogHook& printHook()
{
    static PrintDialogHook hook;
    return hook;
}

SaveFileHook& saveHook()
{
    static SaveFileHook hook;
    return hook;
}

} // namespace

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (printHook())
        return printHook()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString askPdfFileName(QWidget* parent, const QString& suggested)
{
    QString name = saveHook() ? saveHook()(suggested)
                              : QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar como PDF"), suggested,
                                                             QStringLiteral("Documento PDF (*.pdf)"));
    // A cancelled dialog stays empty instead of becoming ".pdf". "sales" becomes "sales.pdf",
    // while "sales.txt" is kept; a hook's answer is treated alike.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    return name;
}

ScopedPrintDialogHook::ScopedPrintDialogHook(PrintDialogHook hook)
    : previous_(std::exchange(printHook(), std::move(hook)))
{
}

ScopedPrintDialogHook::~ScopedPrintDialogHook()
{
    printHook() = std::move(previous_);
}

ScopedSaveFileHook::ScopedSaveFileHook(SaveFileHook hook)
    : previous_(std::exchange(saveHook(), std::move(hook)))
{
}

ScopedSaveFileHook::~ScopedSaveFileHook()
{
    saveHook() = std::move(previous_);
}

} // namespace platform::report
