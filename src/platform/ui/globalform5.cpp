#include "platform/ui/globalform5.h"

#include "platform/ui/toolbar.h"

#include <QVBoxLayout>

namespace platform::ui {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : TF_Global_Form5(parent, Qt::white)
{
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, const QColor& windowText)
    : Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));

    // Font and colours first: children made afterwards inherit them as they
    // are created, instead of each one being re-resolved and notified again.
    QFont base = font();
    base.setFamily(QStringLiteral("MS Sans Serif"));
    base.setPointSize(8);
    setFont(base);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    colours.setColor(QPalette::WindowText, windowText);
    setPalette(colours);
    setAutoFillBackground(true);

    Panel_ToolBar = new Panel(QStringLiteral("Panel_ToolBar"), this);
    Panel_TopToolBar = new Panel(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar);
    ToolBar1 = new ToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar, 70, 26);
    Panel_Separator_1 = new Panel(QStringLiteral("Panel_Separator_1"), ToolBar1);
    Bevel_Panel = new Bevel(QStringLiteral("Bevel_Panel"), Panel_ToolBar);
    clientArea_ = new QWidget(this);

    // 5 pixels of margin, the buttons, the bevel: 37 in all with 26-pixel
    // buttons, taller when a glyph above a caption needs it, so no caption
    // or mnemonic is cut.
    Panel_ToolBar->setMinimumHeight(37);
    Panel_ToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Panel_TopToolBar->setFixedHeight(5);
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addWidget(Panel_Separator_1);

    auto* strip = new QVBoxLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(Panel_TopToolBar);
    strip->addWidget(ToolBar1);
    strip->addWidget(Bevel_Panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(clientArea_, 1);
}

} // namespace platform::ui
