#include "screenshots.h"

#include "launcherwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

// Names and writes the windows of one step of the run.
class WindowWriter {
public:
    WindowWriter(const QDir& folder, const QString& prefix)
        : folder_(folder)
        , prefix_(prefix)
    {
    }

    void write(QWidget* window)
    {
        save(window, QStringLiteral("%1-%2.png").arg(prefix_).arg(++count_));
    }

    // The window, then once more for each other tab of its page controls
    // (not those inside a tab), and for every page of the page controls
    // inside each tab, shown as the program shows a tab: without the
    // window's handling of a tab the user chose.
    void writeWithTabs(QWidget* window)
    {
        write(window);
        const int number = count_;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (enclosingTabs(tabs, window))
                continue;
            const QSignalBlocker quiet(tabs);
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                const QString page = QStringLiteral("%1-%2-%3").arg(prefix_).arg(number).arg(tabs->widget(i)->objectName());
                if (i != shown)
                    save(window, page + QStringLiteral(".png"));
                writeInnerPages(window, tabs, page);
            }
            tabs->setCurrentIndex(shown);
        }
    }

    bool ok() const { return ok_; }

private:
    // Each page of the page controls that sit directly in the current tab of `outer`.
    void writeInnerPages(QWidget* window, QTabWidget* outer, const QString& name)
    {
        for (QTabWidget* inner : outer->currentWidget()->findChildren<QTabWidget*>()) {
            if (enclosingTabs(inner, window) != outer)
                continue;
            const QSignalBlocker quiet(inner);
            const int shown = inner->currentIndex();
            for (int j = 0; j < inner->count(); ++j) {
                inner->setCurrentIndex(j);
                QApplication::processEvents();
                save(window, QStringLiteral("%1-%2.png").arg(name, inner->widget(j)->objectName()));
            }
            inner->setCurrentIndex(shown);
        }
    }

    // The nearest page control around `tabs` inside the window, or null.
    static const QTabWidget* enclosingTabs(const QWidget* tabs, const QWidget* window)
    {
        for (const QWidget* w = tabs->parentWidget(); w && w != window; w = w->parentWidget())
            if (auto* around = qobject_cast<const QTabWidget*>(w))
                return around;
        return nullptr;
    }

    void save(QWidget* window, const QString& name)
    {
        const QString path = folder_.filePath(name);
        const bool saved = window->grab().save(path);
        ok_ = ok_ && saved;
        std::printf("%s %s (%s)\n", saved ? "wrote" : "could not write", qPrintable(path),
                    qPrintable(window->windowTitle()));
        std::fflush(stdout);
    }

    QDir folder_;
    QString prefix_;
    int count_ = 0;
    bool ok_ = true;
};

// A list screen shows its detail form (modal) through its "Altera" button.
void openDetail(QWidget* window)
{
    auto* altera = window->findChild<QAbstractButton*>(QStringLiteral("B_Altera"));
    if (altera && altera->isVisible() && altera->isEnabled())
        altera->click();
}

// A modal window runs its own event loop inside the plug-in's call: this
// timer, running in that loop, writes it (each of its tabs too), opens its
// detail form when it is a list, and closes it as a user would.
class ModalWindowCloser : public QObject {
public:
    explicit ModalWindowCloser(WindowWriter& writer)
        : writer_(writer)
    {
        connect(&timer_, &QTimer::timeout, this, &ModalWindowCloser::poll);
        timer_.start(20);
    }

private:
    // The parameters editor opens the tax tables from its "Impostos" tab: a
    // closer of their own writes the list and its detail, as this one's
    // timer does not fire again while it waits here.
    void openTaxTables(QWidget* window)
    {
        auto* cadastro = window->findChild<QAbstractButton*>(QStringLiteral("btnCadastroIRRF"));
        if (!cadastro || !cadastro->isEnabled())
            return;
        ModalWindowCloser inner(writer_);
        cadastro->click();
    }

    void poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window == busy_)
            return;
        // A moment to settle first: a preview draws its page once it has the focus.
        if (window != seen_) {
            seen_ = window;
            settled_.start();
        }
        if (settled_.elapsed() < 300)
            return;
        seen_ = nullptr;
        // The detail form's own loop runs this again, for the detail.
        QWidget* const outer = std::exchange(busy_, window);
        writer_.writeWithTabs(window);
        {
            // The same for a detail form opened from a modal window.
            ModalWindowCloser inner(writer_);
            openDetail(window);
        }
        openTaxTables(window);
        busy_ = outer;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

    WindowWriter& writer_;
    QTimer timer_;
    QWidget* busy_ = nullptr;
    QPointer<QWidget> seen_;
    QElapsedTimer settled_;
};

// Buttons pressed on a screen once it is written, so that the windows they
// open (a detail form, a report's preview) are written too.
QStringList buttonsToPress(LauncherWindow::Screen screen)
{
    if (screen == LauncherWindow::Screen::Afericao)
        return {QStringLiteral("B_Altera"), QStringLiteral("B_Print")};
    return {QStringLiteral("B_Altera")};
}

void press(QWidget* window, const QStringList& buttons, WindowWriter& writer)
{
    for (const QString& name : buttons) {
        auto* button = window->findChild<QAbstractButton*>(name);
        if (!button || !button->isEnabled())
            continue;
        ModalWindowCloser closer(writer);
        button->click();
    }
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.insert(widget);
    return windows;
}

}  // namespace

bool writeScreenshots(LauncherWindow& launcher, const QString& folder)
{
    const QDir dir(folder);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    launcher.show();
    QApplication::processEvents();
    bool ok = launcher.grab().save(dir.filePath(QStringLiteral("launcher.png")));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(dir.filePath(QStringLiteral("launcher.png"))));

    const std::pair<LauncherWindow::Screen, QString> screens[] = {
        {LauncherWindow::Screen::Parametros, QStringLiteral("parametros")},
        {LauncherWindow::Screen::Afericao, QStringLiteral("afericao")},
    };
    for (const auto& [screen, name] : screens) {
        WindowWriter writer(dir, name);
        const QSet<QWidget*> before = visibleWindows();
        {
            ModalWindowCloser closer(writer);
            launcher.openScreen(screen);
        }
        QApplication::processEvents();
        // Screens opened without blocking stay open: write them and the
        // windows their buttons open, then close them.
        for (QWidget* window : visibleWindows() - before) {
            writer.write(window);
            press(window, buttonsToPress(screen), writer);
            window->close();
        }
        ok = ok && writer.ok();
    }
    launcher.close();
    return ok;
}
