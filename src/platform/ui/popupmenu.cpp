#include "platform/ui/popupmenu.h"

#include "platform/ui/guard.h"

#include <QAbstractButton>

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
    if (owner_)
        owner_->disconnect(this);
    owner_ = owner;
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

} // namespace platform::ui
