#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

class QAbstractButton;

namespace platform::ui {

// A pop-up menu whose items carry short-cuts. Attached to a form, the
// short-cuts work anywhere in its window; attached to a control, only while
// the focus is inside that control. A right click on the owner shows it.
class PopupMenu : public QMenu {
    Q_OBJECT

public:
    PopupMenu(const QString& name, QWidget* parent);

    // An item whose choice (or short-cut) performs the button's click, so
    // that every extension of the button's handler runs too.
    QAction* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     QAbstractButton* clicks);
    // An item whose handler the form connects itself.
    QAction* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    QAction* addSeparatorItem(const QString& name);

    void attachTo(QWidget* owner);
    QWidget* owner() const { return owner_; }

private:
    void addShortcutTo(QAction* action);

    QPointer<QWidget> owner_;
};

} // namespace platform::ui
