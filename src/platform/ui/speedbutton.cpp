#include "platform/ui/speedbutton.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

namespace platform::ui {

namespace {

// One transparent glyph per size for every button: a pixmap made and filled
// per button cost more than the rest of the button's set-up. The size comes
// from the style, so the one entry kept almost always serves the whole
// process. It goes with the application object, before the pixmap's
// platform does.
struct BlankGlyph {
    QSize size;
    QIcon icon;
};

BlankGlyph& lastBlankGlyph()
{
    static BlankGlyph glyph;
    return glyph;
}

void forgetBlankGlyph()
{
    lastBlankGlyph() = {};
}

QIcon blankGlyph(const QSize& size)
{
    BlankGlyph& glyph = lastBlankGlyph();
    if (glyph.icon.isNull() || glyph.size != size) {
        if (glyph.icon.isNull())
            qAddPostRoutine(forgetBlankGlyph);
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        glyph = {size, QIcon(blank)};
    }
    return glyph.icon;
}

} // namespace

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
    setIcon(blankGlyph(iconSize()));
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
