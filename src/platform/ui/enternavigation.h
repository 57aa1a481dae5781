#pragma once

class QAbstractItemView;
class QWidget;

namespace platform::ui {

// The item view the widget belongs to (the view itself or one of its
// editors), or none.
QAbstractItemView* owningItemView(QWidget* widget);

// True for multi-line edits, where Enter may start a new line.
bool isMemo(const QWidget* widget);

// Moves the view's current index to the next visible column of the same
// row, from the last back to the first.
void selectNextColumn(QAbstractItemView* view);

} // namespace platform::ui
