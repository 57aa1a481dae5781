#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The demo host's command line:
//   demo-host [--db FILE] [--user NAME] [--company N] [--language 1|2|3]
//             [--screen parametros|afericao] [--modal] [--screenshot DIR]
//             [--library FILE]
//             [--qt-driver QPSQL|QODBC|QOCI --server NAME [--host HOST] [--port N]]
// They are read before the Qt application exists, so that a mistake is
// reported without a display; Qt's own options are not taken.
// A database server reached through one of Qt's SQL drivers instead of the
// engine: the host then plays an ERP connected through Qt SQL. The password,
// when the server asks for one, comes from KORVA_DB_PASSWORD, never from the
// command line.
struct QtSqlServer {
    QString driver;  // QPSQL, QODBC, QOCI
    QString server;  // database name, ODBC connection string or TNS alias
    QString host;    // host name (PostgreSQL: or its socket's folder)
    int port = -1;
};

struct HostOptions {
    QString database;  // the engine database file; created with the demo data when missing
    QString user = QStringLiteral("KORVA");
    int company = 1;
    int language = 1;
    QString screen;  // opened at start: "parametros" or "afericao"
    bool modal = false;
    QString screenshotFolder;  // set: write the windows as PNG files and exit
    QString library;           // the plug-in; empty for the one beside the host
    std::optional<QtSqlServer> qtSql;  // set: through Qt SQL instead of the engine's `database`

    // The options, or an error text for the user.
    struct Parsed;
    static Parsed parse(const QStringList& arguments);
    static QString defaultDatabase();
};

struct HostOptions::Parsed {
    std::optional<HostOptions> options;
    QString error;      // without options: what was wrong
    QString help;       // without options: the help the user asked for
};

// The plug-in beside the host's executable (once the Qt application exists).
QString pluginBesideHost();
