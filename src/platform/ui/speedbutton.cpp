#include "platform/ui/speedbutton.h"

#include <QPixmap>

namespace platform::ui {

SpeedButton::SpeedButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A button without a glyph keeps the glyph's place, so its caption sits
    // at the bottom like its neighbours' instead of in the middle.
    QPixmap blank(iconSize());
    blank.fill(Qt::transparent);
    setIcon(QIcon(blank));
    QFont bold = font();
    bold.setFamily(QStringLiteral("MS Sans Serif"));
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
    QPalette navy = palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(navy);
}

} // namespace platform::ui
