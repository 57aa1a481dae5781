#include "platform/ui/modal.h"

#include <utility>

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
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

ModalHook& installedHook()
{
    static ModalHook hook;
    return hook;
}

} // namespace

int execModal(QDialog& dialog)
{
    if (const ModalHook& hook = installedHook())
        return hook(dialog);
    return dialog.exec();
}

ScopedModalHook::ScopedModalHook(ModalHook hook)
    : previous_(std::exchange(installedHook(), std::move(hook)))
{
}

ScopedModalHook::~ScopedModalHook()
{
    installedHook() = std::move(previous_);
}

QString dialogText(const QWidget& dialog)
{
    QStringList lines;
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->text().isEmpty())
            lines << label->text();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(child); plain && plain->isReadOnly())
            lines << plain->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(child); rich && rich->isReadOnly())
            lines << rich->toPlainText();
    }
    return lines.join(QLatin1Char('\n'));
}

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
