/*
 * Blocks the caller in a nested event loop while a form is open. HideWatcher ends the loop on the
 * form's Hide event, the destroyed signal when the form is deleted.
 */
#include "framework/modalform.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace framework {

namespace {

// Ends the modal loop when its form is hidden.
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

} // namespace

void showModal(QWidget& form)
{
    QPointer<QWidget> alive(&form);
    QEventLoop loop;
    HideWatcher watcher(loop);
    form.installEventFilter(&watcher);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality modality = form.windowModality();
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    // A form hidden again by now sent its Hide event before exec, and a quit that early has no
    // effect: the loop would wait without end.
    if (form.isVisible())
        loop.exec();
    // Null when the form was deleted during the loop; it must not be touched then.
    if (alive) {
        form.removeEventFilter(&watcher);
        form.setWindowModality(modality);
    }
}

} // namespace framework
