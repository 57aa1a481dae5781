#include "platform/ui/popupmenu.h"

#include "platform/ui/guard.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace platform::ui {

PopupMenu::PopupMenu(const QString& name, QWidget* parent)
    : QMenu(parent)
{
    setObjectName(name);
}

QAction* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                            QAbstractButton* clicks)
{
    QAction* action = addItem(name, caption, shortcut);
    connectGuarded(action, &QAction::triggered, clicks, &QAbstractButton::click);
    return action;
}

QAction* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    addAction(action);
    addShortcutTo(action);
    return action;
}

QAction* PopupMenu::addSeparatorItem(const QString& name)
{
    QAction* separator = addSeparator();
    separator->setObjectName(name);
    return separator;
}

void PopupMenu::attachTo(QWidget* owner)
{
    if (owner_) {
        owner_->disconnect(this);
        owner_->removeEventFilter(this);
    }
    owner_ = owner;
    owner->installEventFilter(this);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup(owner_->mapToGlobal(at)); });
    for (QAction* action : actions())
        addShortcutTo(action);
}

void PopupMenu::addShortcutTo(QAction* action)
{
    QWidget* owner = owner_.data();
    if (owner == nullptr || action->isSeparator())
        return;
    const bool window = owner->windowType() == Qt::Window || owner->windowType() == Qt::Dialog;
    action->setShortcutContext(window ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
}

QAction* PopupMenu::itemOfKey(const QKeyEvent& key) const
{
    const QWidget* owner = owner_.data();
    if (owner == nullptr || owner->isWindow())
        return nullptr;
    const QKeySequence typed(key.keyCombination());
    const auto takes = [&typed](const QAction* action) {
        return !action->isSeparator() && action->isEnabled() && action->shortcut() == typed;
    };
    QAction* own = nullptr;
    for (QAction* action : actions())
        if (!own && takes(action))
            own = action;
    if (own == nullptr)
        return nullptr;
    // Only a key the window's menu takes too; any other goes the usual way.
    for (const QAction* action : owner->window()->actions())
        if (action != own && takes(action) && action->shortcutContext() == Qt::WindowShortcut)
            return own;
    return nullptr;
}

bool PopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    // A key that is a short-cut both of a control's menu and of its window's
    // would be ambiguous and do nothing: inside the control its own item
    // takes it. Claimed before the short-cuts are looked at, the key then
    // comes as a key press, which the control's own handling may still use.
    if (watched == owner_.data() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (QAction* action = itemOfKey(*key)) {
            key->accept();
            if (event->type() == QEvent::KeyPress)
                guarded([action] { action->trigger(); });
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}

} // namespace platform::ui
