/*
 * Paints a report's pages, one after another, into a PDF file or onto a printer. Both ways first
 * make sure the report is started and has a page, then go on until hasPage says no, and turn
 * failures into ReportError. File output is written under a temporary name and takes the target's
 * place at the end, so a failed run leaves an earlier file as it was.
 */
#include "platform/report/output.h"

#include "platform/report/report.h"
#include "platform/report/reporterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace platform::report {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void requirePages(Report& report)
{
    if (!report.started())
        report.start();
    // Both callers check this before they touch the output, so an empty report creates no file.
    if (!report.hasPage(1))
        throw ReportError(QStringLiteral("O relatório não tem páginas: não há dados para imprimir."));
}

QPageLayout paperOnly(const Report& report)
{
    // The report draws its own margins.
    return QPageLayout(report.pageSize(), report.orientation(), QMarginsF(), QPageLayout::Millimeter);
}

// Gives a printer back the output file it had, however printing ends.
class OutputFileRestorer {
public:
    // Must be built before the output name is changed, as it remembers the name found here.
    explicit OutputFileRestorer(QPrinter& printer)
        : printer_(printer)
        , name_(printer.outputFileName())
    {
    }
    ~OutputFileRestorer() { printer_.setOutputFileName(name_); }
    OutputFileRestorer(const OutputFileRestorer&) = delete;
    OutputFileRestorer& operator=(const OutputFileRestorer&) = delete;

private:
    QPrinter& printer_;
    QString name_;
};

} // namespace

void writePdf(Report& report, const QString& path)
{
    requirePages(report);
    // Writes to a temporary file that is dropped unless commit is reached, so each throw below
    // leaves the target alone.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown(path), file.errorString()));
    {
        // Writer and painter live in this block so that the PDF is complete before the commit. The
        // painter is declared second and so is destroyed first, also when an exception leaves the
        // block.
        QPdfWriter writer(&file);
        writer.setTitle(report.title());
        writer.setPageLayout(paperOnly(report));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(shown(path)));
        for (int number = 1; report.hasPage(number); ++number) {
            // The writer starts with a page open; asking for one before page 1 would leave a blank
            // page.
            if (number > 1 && !writer.newPage())
                throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(shown(path)));
            report.paintPage(number, painter);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown(path), file.errorString()));
}

void print(Report& report, QPrinter& printer)
{
    requirePages(report);
    // Pages asked for past the last one would print a blank sheet, or put a
    // blank file in place of the one there, and call it done.
    if (printer.printRange() == QPrinter::PageRange && !report.hasPage(std::max(1, printer.fromPage())))
        throw ReportError(QStringLiteral("As páginas pedidas não existem: o relatório tem %1 página(s).")
                              .arg(report.pageCount()));
    printer.setFullPage(true);
    printer.setPageLayout(paperOnly(report));
    printer.setDocName(report.title());

    // Printing to a file goes to a temporary file beside it, renamed once
    // every page is out.
    const QString target = printer.outputFileName();
    OutputFileRestorer restorer(printer);
    // Declared before the painter, so on an error the painter is gone before the temporary file is
    // removed.
    std::unique_ptr<QTemporaryFile> partial;
    if (!target.isEmpty()) {
        const QFileInfo info(target);
        // The same folder keeps the final rename within one file system, and the suffix stays
        // because QPrinter picks PDF output by it. "out/list.pdf" gives "out/.list-XXXXXX.pdf",
        // with the X's replaced by a unique part.
        partial = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                                                   QStringLiteral("-XXXXXX.") + info.suffix());
        if (!partial->open())
            throw ReportError(QStringLiteral("Não foi possível imprimir no arquivo \"%1\": %2")
                                  .arg(shown(target), partial->errorString()));
        // Closed so that the printer can open it by name; the file itself stays until the object
        // is destroyed.
        partial->close();
        printer.setOutputFileName(partial->fileName());
    }
    // Messages name the file the user chose, not the temporary one.
    const QString device = target.isEmpty() ? printer.printerName() : shown(target);

    int from = 1;
    // Zero means no upper limit, so the loop runs to the report's last page.
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(1, printer.fromPage());
        to = printer.toPage();
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(device));
    for (int number = from; (to == 0 || number <= to) && report.hasPage(number); ++number) {
        // Compared with from, not 1, because the first page painted uses the sheet already open:
        // pages 3 to 5 ask for a new one before 4 and 5.
        if (number > from && !printer.newPage()) {
            printer.abort();
            throw ReportError(QStringLiteral("A impressão em \"%1\" falhou na página %2.").arg(device).arg(number));
        }
        report.paintPage(number, painter);
    }
    // The painter has to end before the rename below, since that is when the output is completed;
    // a failure here keeps the old file.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("A impressão em \"%1\" falhou.").arg(device));

    if (partial) {
        // One step that replaces the old file: removing it first would lose
        // it whenever the rename then failed.
        std::error_code failed;
        // Unlike QFile::rename, this replaces a file that already exists.
        std::filesystem::rename(QFileInfo(partial->fileName()).filesystemFilePath(),
                                QFileInfo(target).filesystemFilePath(), failed);
        if (failed)
            throw ReportError(QStringLiteral("Não foi possível imprimir no arquivo \"%1\".").arg(shown(target)));
        // Reached after a successful rename, when no temporary file is left to remove; after a
        // failed one the destructor still deletes it.
        partial->setAutoRemove(false);
    }
}

} // namespace platform::report
