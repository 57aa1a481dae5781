#pragma once

#include <QString>

class QPrinter;

namespace platform::report {

class Report;

// Both outputs paint every page of the report's current run (starting one
// when there is none) and throw ReportError with a message for the user
// when they fail; neither leaves a half-written file under the name asked for.

// Writes the report to a PDF file, replacing one that exists only when the
// whole report was written.
void writePdf(Report& report, const QString& path);

// Prints on the printer as its settings say (page range, file output).
void print(Report& report, QPrinter& printer);

} // namespace platform::report
