#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace platform::ui {

// Shows a window and makes it the active one, as the user's click on it
// would; false when the window never became active.
inline bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace platform::ui
