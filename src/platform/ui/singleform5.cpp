#include "platform/ui/singleform5.h"

#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QCoreApplication>

namespace platform::ui {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
    , B_Sair(new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"), ToolBar1))
    , PopupMenu3(new PopupMenu(QStringLiteral("PopupMenu3"), this))
    , Sair1(PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape)))
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    ToolBar1->addButton(B_Sair);
    setKeyPreview(true);
    setPopupMenu(PopupMenu3);

    connectGuarded(B_Sair, &QAbstractButton::clicked, this, &TF_Single_Form5::B_SairClick);
    connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);

    translation(TranslationTable().caption({QStringLiteral("B_Sair"), QStringLiteral("Sair1")},
                                           {"&Sair", "&Salir", "E&xit"}));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Through the button, so that a descendant's extension of its click runs too.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    navigateOnEnter(Key, MemoEnter::NewLine);
}

} // namespace platform::ui
