#include "platform/ui/enternavigation.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace platform::ui {

QAbstractItemView* owningItemView(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            return view;
    return nullptr;
}

bool isMemo(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

namespace {

bool columnHidden(const QAbstractItemView* view, int column)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->isColumnHidden(column);
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isColumnHidden(column);
    return false;
}

} // namespace

void selectNextColumn(QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->model())
        return;
    const int columns = view->model()->columnCount(current.parent());
    for (int step = 1; step <= columns; ++step) {
        const int column = (current.column() + step) % columns;
        if (!columnHidden(view, column)) {
            view->setCurrentIndex(current.siblingAtColumn(column));
            return;
        }
    }
}

} // namespace platform::ui
