/*
 * Centres a window within the part of its screen left free by task bars and similar panels.
 */
#include "framework/dialogplacement.h"

#include <QScreen>
#include <QWidget>

namespace framework {

void centerOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace framework
