#include "platform/db/formatsettings.h"

#include <QLocale>

namespace platform::db {

namespace {

QChar firstOr(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

} // namespace

FormatSettings FormatSettings::workstation()
{
    const QLocale locale = QLocale::system();
    FormatSettings settings;
    settings.decimalSeparator = firstOr(locale.decimalPoint(), QLatin1Char('.'));
    // A locale without grouping (the C locale) still needs a visible separator.
    settings.thousandSeparator = firstOr(locale.groupSeparator(), QLatin1Char(','));
    if (settings.thousandSeparator == settings.decimalSeparator)
        settings.thousandSeparator = settings.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return settings;
}

namespace {

FormatSettings& sharedSettings()
{
    static FormatSettings settings = FormatSettings::workstation();
    return settings;
}

} // namespace

const FormatSettings& displaySettings()
{
    return sharedSettings();
}

void setDisplaySettings(const FormatSettings& settings)
{
    sharedSettings() = settings;
}

} // namespace platform::db
