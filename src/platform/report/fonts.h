#pragma once

#include <QFont>
#include <QString>

namespace platform::report {

// The family a report asks for when it is installed; otherwise the first
// installed of its metric-compatible stand-ins (Liberation, then DejaVu), so
// that a layout does not change between machines. "Arial" and "MS Sans
// Serif" become Liberation Sans where they are missing.
QString resolveFontFamily(const QString& family);

// A report font: the family resolved, the size in points, and no hinting,
// so that text measures the same at every resolution.
QFont reportFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

// Text measures in millimetres, taken at a fixed high resolution so that
// the layout is the same on the screen, the printer and in a PDF.
double textWidth(const QFont& font, const QString& text);
double lineHeight(const QFont& font);
double wrappedTextHeight(const QFont& font, const QString& text, double width);

} // namespace platform::report
