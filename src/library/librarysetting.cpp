#include "library/librarysetting.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString LibrarySettingsFile()
{
    const QString named = qEnvironmentVariable("KORVA_LIBRARY_CONFIG");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korva/library.conf");
}

QString LibrarySetting(const char* variable, const QString& key)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (const QString path = LibrarySettingsFile(); QFileInfo::exists(path))
        return QSettings(path, QSettings::IniFormat).value(key).toString();
    return {};
}
