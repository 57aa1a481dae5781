#include "platform/ui/form.h"

#include "platform/ui/enternavigation.h"
#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/translator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace platform::ui {

namespace {

// Posted by every form as it is made: the creation step's latest moment.
QEvent::Type creationEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    QCoreApplication::postEvent(this, new QEvent(creationEvent()));
}

void Form::ensureCreated()
{
    if (created_)
        return;
    created_ = true;
    FormCreate();
}

void Form::FormCreate()
{
}

bool Form::event(QEvent* event)
{
    if (event->type() == creationEvent()) {
        guarded([this] { ensureCreated(); });
        return true;
    }
    return QWidget::event(event);
}

void Form::setVisible(bool visible)
{
    if (visible && !created_)
        guarded([this] { ensureCreated(); });
    QWidget::setVisible(visible);
}

Form::~Form()
{
    setKeyPreview(false);
}

void Form::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    // Keys go to the focused control first; only an application-wide filter
    // lets the form see them before it.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::setPopupMenu(PopupMenu* menu)
{
    popupMenu_ = menu;
    if (menu)
        menu->attachTo(this);
}

Translator* Form::translation(const TranslationTable& rows)
{
    if (translator_)
        translator_->merge(rows);
    else
        translator_ = new Translator(this, rows);
    return translator_;
}

QChar Form::keyChar(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // Alt+Enter types nothing, Ctrl+Enter a line feed.
        if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return {};
        return QLatin1Char('\r');
    }
    const QString text = event.text();
    return text.size() == 1 ? text.front() : QChar();
}

void Form::FormKeyPress(QObject*, QChar&)
{
}

void Form::navigateOnEnter(QChar& key, MemoEnter memo)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    if (QAbstractItemView* view = owningItemView(focused)) {
        selectNextColumn(view);
        // Moving on has written and closed a cell's editor; the key would
        // otherwise travel on to the view, which now has the focus, and move again.
        if (focused != view)
            key = QChar();
        return;
    }
    if (memo == MemoEnter::NewLine && isMemo(focused))
        return;
    key = QChar();
    focusNextChild();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !keyPreview_)
        return QWidget::eventFilter(watched, event);
    // A key the focused control ignores travels up to its parents; the form
    // sees it once, when it reaches the focused control.
    QWidget* focused = QApplication::focusWidget();
    const bool firstDelivery = focused ? watched == focused : watched == this;
    if (!firstDelivery || (focused ? focused->window() : nullptr) != this)
        return QWidget::eventFilter(watched, event);

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QChar key = keyChar(*keyEvent);
    if (key.isNull())
        return false;
    const QChar original = key;
    guarded([&] { FormKeyPress(watched, key); });
    return key.isNull() && !original.isNull();
}

void Form::showEvent(QShowEvent* event)
{
    if (!shownOnce_ && centered_) {
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    shownOnce_ = true;
    QWidget::showEvent(event);
}

} // namespace platform::ui
