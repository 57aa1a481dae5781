#include "hostoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>


QString HostOptions::defaultDatabase()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("demo.db"));
}

namespace {

HostOptions::Parsed failure(const QString& error)
{
    return {std::nullopt, error, {}};
}

}  // namespace

HostOptions::Parsed HostOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the ERP: opens its database, loads the plug-in and opens its screens."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Engine database file (created with the demo data when missing)."),
                                QStringLiteral("FILE"), defaultDatabase());
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user of the session."), QStringLiteral("NAME"),
                                  QStringLiteral("KORVA"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company."), QStringLiteral("N"),
                                     QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("1|2|3"), QStringLiteral("1"));
    const QCommandLineOption screen(QStringLiteral("screen"), QStringLiteral("Screen to open at start."),
                                    QStringLiteral("parametros|afericao"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Open screens modally."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write every window as a PNG file to DIR, offscreen, and exit."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("The plug-in (default: the one beside the host)."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption qtDriver(QStringLiteral("qt-driver"),
                                      QStringLiteral("Connect through this Qt SQL driver instead of the engine."),
                                      QStringLiteral("QPSQL|QODBC|QOCI"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("With --qt-driver: database name, ODBC connection string or TNS alias."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("With --qt-driver: the server's host."),
                                  QStringLiteral("HOST"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("With --qt-driver: the server's port."),
                                  QStringLiteral("N"));
    parser.addOptions({db, user, company, language, screen, modal, screenshot, library, qtDriver, server, host, port});
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return {std::nullopt, {}, parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("demo-host"))};
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());

    HostOptions options;
    options.database = parser.value(db);
    options.user = parser.value(user).trimmed().toUpper();
    bool ok = false;
    options.company = parser.value(company).toInt(&ok);
    if (!ok || options.company <= 0)
        return failure(QStringLiteral("--company takes a company code, not '%1'").arg(parser.value(company)));
    options.language = parser.value(language).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3)
        return failure(QStringLiteral("--language takes 1, 2 or 3, not '%1'").arg(parser.value(language)));
    options.screen = parser.value(screen);
    if (!options.screen.isEmpty() && options.screen != QLatin1String("parametros") && options.screen != QLatin1String("afericao"))
        return failure(QStringLiteral("--screen takes parametros or afericao, not '%1'").arg(options.screen));
    options.modal = parser.isSet(modal);
    options.screenshotFolder = parser.value(screenshot);
    options.library = parser.value(library);
    if (parser.isSet(qtDriver)) {
        if (parser.isSet(db))
            return failure(QStringLiteral("--db and --qt-driver exclude each other"));
        QtSqlServer qt{parser.value(qtDriver), parser.value(server), parser.value(host), -1};
        if (qt.server.isEmpty())
            return failure(QStringLiteral("--qt-driver needs --server"));
        if (parser.isSet(port)) {
            qt.port = parser.value(port).toInt(&ok);
            if (!ok || qt.port <= 0 || qt.port > 65535)
                return failure(QStringLiteral("--port takes a port number, not '%1'").arg(parser.value(port)));
        }
        options.qtSql = qt;
    } else if (parser.isSet(server) || parser.isSet(host) || parser.isSet(port)) {
        return failure(QStringLiteral("--server, --host and --port go with --qt-driver"));
    }
    return {options, {}, {}};
}

QString pluginBesideHost()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtransportparameters.so"));
}
