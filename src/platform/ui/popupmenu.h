#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;

namespace platform::ui {

// A pop-up menu whose items carry short-cuts. Attached to a form, the
// short-cuts work anywhere in its window; attached to a control, only while
// the focus is inside that control, where they go before the same keys of
// the window's menu. A right click on the owner shows it.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addShortcutTo(QAction* action);
    // The enabled item of a control's menu whose short-cut the key is, when
    // the window's menu has the same short-cut.
    QAction* itemOfKey(const QKeyEvent& key) const;

    QPointer<QWidget> owner_;
};

} // namespace platform::ui
