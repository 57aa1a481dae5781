#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in the failures of tests that compare QStrings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << '{';
    for (const QString& line : lines)
        *out << " \"" << line.toStdString() << '"';
    *out << " }";
}
