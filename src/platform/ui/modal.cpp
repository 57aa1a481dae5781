#include "platform/ui/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

namespace {

// Ends the modal loop when the window goes away.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop)
        : loop_(loop)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

} // namespace

void showModal(QWidget& window)
{
    QPointer<QWidget> alive(&window);
    const Qt::WindowModality before = window.windowModality();
    if (window.isVisible())
        window.hide();  // a shown window cannot become modal
    window.setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    const QMetaObject::Connection destroyed =
        QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    if (window.isVisible())
        loop.exec(QEventLoop::DialogExec);
    QObject::disconnect(destroyed);
    if (QWidget* still = alive.data()) {
        still->removeEventFilter(&watcher);
        still->setWindowModality(before);
    }
}

} // namespace platform::ui
