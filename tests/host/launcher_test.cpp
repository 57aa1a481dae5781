// The demo host's launcher with the plug-in it loads, in this process as
// the demo host runs them: a new demo database, the session rows, DBSync.
#include "hostsession.h"
#include "launcherwindow.h"
#include "plugin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows << window;
    return windows;
}

// A window of the program that will not close yet.
class Unclosable : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(DemoHostLauncher, ClosingItClosesThePlugInsScreensFirstAndReleasesThePlugInOnlyThen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HostSession session(folder.filePath(QStringLiteral("demo.db")), QStringLiteral("KORVA"), 1);
    const Plugin plugin(QStringLiteral(PLUGIN));
    session.writeSessionRows(1);
    plugin.dbSync(session.handle());
    LauncherWindow launcher(session, plugin, 1, false);
    launcher.show();
    launcher.openScreen(LauncherWindow::Screen::Afericao);
    launcher.openScreen(LauncherWindow::Screen::Parametros);
    ASSERT_EQ(visibleWindows().size(), 3) << "the launcher and the two screens";

    {
        // A window that refuses keeps the program, the plug-in with it, open.
        Unclosable busy;
        busy.show();
        EXPECT_FALSE(launcher.close());
        EXPECT_TRUE(launcher.isVisible());
        EXPECT_TRUE(busy.isVisible());
    }

    EXPECT_TRUE(launcher.close());

    EXPECT_TRUE(visibleWindows().isEmpty()) << "no screen of the plug-in is left open after LibExit";
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
