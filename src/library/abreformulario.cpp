#include "library/abreformulario.h"

#include "library/databaseroutines.h"

#include "platform/ui/messagebox.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace {

// 0.125 day; compared in whole milliseconds, so exactly 3 hours is exact.
constexpr qint64 kToleranceMs = 3LL * 60 * 60 * 1000;

// Ends a modal loop when its window is hidden (closed) or freed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop)
        : loop_(loop)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

Clocks Clocks::system()
{
    return {[] { return DataHoraServidor(); }, [] { return QDateTime::currentDateTime(); }};
}

bool clockDiffers(const QDateTime& server, const QDateTime& local)
{
    return std::llabs(local.msecsTo(server)) > kToleranceMs;
}

void showModal(QWidget* window)
{
    QPointer<QWidget> alive(window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (window->isVisible())
        loop.exec();
    if (alive)
        window->removeEventFilter(&watcher);
}

void AbreFormulario(QWidget* screen, bool modal, const Clocks& clocks)
{
    QPointer<QWidget> alive(screen);
    QDateTime server;
    QDateTime local;
    try {
        server = clocks.server();
        local = clocks.local();
    } catch (...) {
        delete alive.data();
        throw;
    }
    if (!modal) {
        screen->show();
        return;
    }
    // The screen of a modal call lives for this call only.
    struct Free {
        QPointer<QWidget>& screen;
        ~Free() { delete screen.data(); }
    } freeScreen{alive};
    if (clockDiffers(server, local)) {
        platform::ui::messageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                 platform::ui::MessageKind::Warning, platform::ui::Buttons::Ok);
        return;
    }
    showModal(screen);
}
