#include "library/loginsettings.h"

#include "library/librarysetting.h"

LoginSettings LoginSettings::fromEnvironment()
{
    LoginSettings settings;
    settings.driver = LibrarySetting("KORVA_DB_DRIVER", QStringLiteral("database/driver"));
    settings.server = LibrarySetting("KORVA_DB_SERVER", QStringLiteral("database/server"));
    settings.user = LibrarySetting("KORVA_DB_USER", QStringLiteral("database/user"));
    settings.password = LibrarySetting("KORVA_DB_PASSWORD", QStringLiteral("database/password"));
    settings.rolePassword = LibrarySetting("KORVA_ROLE_PASSWORD", QStringLiteral("role/password"));
    if (LibrarySettingsFileUnreadable())
        settings.unreadableFile = LibrarySettingsFile();
    if (settings.driver.isEmpty())
        settings.driver = QStringLiteral("ORAENGINE");
    return settings;
}

QStringList LoginSettings::designTimeParams() const
{
    return {
        QStringLiteral("SERVER NAME=") + server,
        QStringLiteral("USER NAME=") + user,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("PASSWORD=") + password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}
