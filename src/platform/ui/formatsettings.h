#pragma once

#include <QChar>
#include <QString>

namespace platform::ui {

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

} // namespace platform::ui
