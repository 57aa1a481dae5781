// The demo host: plays the ERP around the plug-in. It opens (and when needed
// creates) the demo database, writes the session rows, loads the plug-in at
// run time, calls DBSync and shows a launcher for the plug-in's screens.
#include "hostoptions.h"
#include "hostsession.h"
#include "launcherwindow.h"
#include "plugin.h"
#include "screenshots.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

// Returns 0 after printing the help, 2 for bad arguments and 1 when the session, the plug-in or a
// screenshot fails. Session, plug-in and launcher are created in that order and destroyed in
// reverse, so the launcher's references stay valid to its end.
int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("korva"));
    QCoreApplication::setApplicationName(QStringLiteral("demo-host"));
    // The arguments are parsed before QApplication exists, because one of them decides the
    // platform set below.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostOptions::Parsed parsed = HostOptions::parse(arguments);
    if (!parsed.help.isEmpty()) {
        std::printf("%s", qPrintable(parsed.help));
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "demo-host: %s\n", qPrintable(parsed.error));
        return 2;
    }
    const HostOptions& options = *parsed.options;
    // QApplication reads this variable when it is constructed, so it must be set earlier. A value
    // already in the environment wins.
    if (!options.screenshotFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        const auto session = options.qtSql ? std::make_unique<HostSession>(*options.qtSql, options.user, options.company)
                                           : std::make_unique<HostSession>(options.database, options.user, options.company);
        const Plugin plugin(options.library.isEmpty() ? pluginBesideHost() : options.library);
        // Must precede dbSync, which takes the connection's parameters and the language from these
        // rows.
        session->writeSessionRows(options.language);
        plugin.dbSync(session->handle());

        LauncherWindow launcher(*session, plugin, options.language, options.modal);
        // The screenshot run drives the windows itself and ends without entering the main event
        // loop.
        if (!options.screenshotFolder.isEmpty())
            return writeScreenshots(launcher, options.screenshotFolder) ? 0 : 1;

        launcher.show();
        // Any name other than "parametros" opens the gauging screen.
        if (!options.screen.isEmpty())
            launcher.openScreen(options.screen == QLatin1String("parametros") ? LauncherWindow::Screen::Parametros
                                                                                : LauncherWindow::Screen::Afericao);
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo-host: %s\n", e.what());
        return 1;
    }
}
