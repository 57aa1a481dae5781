/*
 * Sets up a search dialog over a SELECT passed to Open, with the controls in a two-row grid on the
 * panel. Open and the search are handed to TSearchLookupDialog through openLookup and search; what
 * is added here is the layout, the search button, the focus on showing and the Enter key in the
 * grid. That key is caught by an event filter on the grid's view and ends in a click on B_OK.
 */
#include "framework/pesquisaglobal2.h"

#include "framework/lookuptranslation.h"
#include "framework/styleicons.h"

#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace ui = platform::ui;
using framework::lookup::SearchOperator;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TSearchLookupDialog({QStringLiteral("F_PesquisaGlobal2"),
                           QStringLiteral("&Pesquisar"),
                           {SearchOperator::Contendo, SearchOperator::Iniciado, SearchOperator::Finalizado,
                            SearchOperator::Igual, SearchOperator::Menor, SearchOperator::MenorIgual,
                            SearchOperator::Maior, SearchOperator::MaiorIgual, SearchOperator::Diferente},
                           false},
                          parent)
    , B_Pesquisa(new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1))
{
    resize(705, 440);
    setCentered(true);
    B_Pesquisa->setIcon(framework::styleIcon(QStyle::SP_FileDialogContentsView, this));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // First row: column, operator, text and the button; second row: the
    // case options side by side.
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch(1);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2);
    grid->addWidget(B_Pesquisa, 0, 3);
    // Spans the four columns of the first row, so the options do not widen the column of ComboBox1
    // above them.
    grid->addLayout(cases, 1, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    ComboBox1->setMinimumWidth(145);
    ComboBox2->setMinimumWidth(81);
    Word_Search->setMinimumWidth(196);

    // The panel's menu: Enter anywhere on the panel searches.
    Localizar1->setText(QStringLiteral("&Localizar"));
    PopupMenu2->attachTo(Panel1);
    // The filter sits on the view inside the grid, not on the grid itself; eventFilter compares
    // the watched object with that same view.
    DBGrid1->view()->installEventFilter(this);
    ui::connectGuarded(B_Pesquisa, &QAbstractButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    framework::translateLookupDialog(*this);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    search();
}

void TF_PesquisaGlobal2::FormShow()
{
    // isVisibleTo does not depend on the dialog itself being on screen yet, so the test also works
    // while it is being shown. With the search box hidden or disabled the focus is left alone.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

bool TF_PesquisaGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->view() && event->type() == QEvent::KeyPress)
        ui::guarded([&] { DBGrid1KeyDown(static_cast<QKeyEvent*>(event)->key()); });
    // The base class's answer decides whether the view gets the key as well; handling Enter above
    // does not swallow it.
    return TSearchLookupDialog::eventFilter(watched, event);
}

// Return and the keypad's Enter are separate key codes in Qt, so both are tested.
void TF_PesquisaGlobal2::DBGrid1KeyDown(int key)
{
    // The grid's own Enter, beside the menu's: whichever sees the key accepts.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        B_OK->click();
}
