#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace framework {

// The style's standard icon for `widget`, read from the style once per
// process: the style resolves each one afresh (a theme search and a pixmap
// load), which cost a screen more than its whole filter panel.
QIcon styleIcon(QStyle::StandardPixmap icon, const QWidget* widget);

} // namespace framework
