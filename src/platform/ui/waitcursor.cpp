#include "platform/ui/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

WaitCursor::WaitCursor(WaitCursorKind kind)
{
    // Without a GUI application (a console host) there is no cursor to change.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(kind == WaitCursorKind::SqlWait ? Qt::BusyCursor : Qt::WaitCursor));
    active_ = true;
}

WaitCursor::~WaitCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform::ui
