#pragma once

#include <QChar>
#include <QString>

namespace platform::db {

// How numbers and dates are shown: the workstation's separators and the
// library's short date format.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");

    // The separators of the workstation's locale, with the library's short date format.
    static FormatSettings workstation();
};

// The settings every display of a value uses: the workstation's until the
// application object sets its own.
const FormatSettings& displaySettings();
void setDisplaySettings(const FormatSettings& settings);

} // namespace platform::db
