/*
 * Sets up a search dialog over a SELECT passed to Open that accepts a row by itself when the
 * search finds exactly one. The search button sits in the tool bar and follows the text box:
 * Word_SearchChange enables it while there is text. B_LocalizaClick runs the inherited search,
 * then moves through the result to decide whether to accept, stop or just return.
 */
#include "framework/pesquisaglobal5.h"

#include "framework/lookuptranslation.h"

#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui = platform::ui;
using framework::lookup::SearchOperator;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TSearchLookupDialog({QStringLiteral("F_PesquisaGlobal5"),
                           QStringLiteral("&Localizar"),
                           {SearchOperator::Iniciado, SearchOperator::Finalizado, SearchOperator::Contendo,
                            SearchOperator::Igual, SearchOperator::Menor, SearchOperator::MenorIgual,
                            SearchOperator::Maior, SearchOperator::MaiorIgual, SearchOperator::Diferente},
                           true},
                          parent)
    , B_Localiza(new ui::SpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"), this))
    , B_Tabela(new ui::SpeedButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {}, this))
{
    resize(540, 438);
    ToolBar1->addButton(B_Localiza);
    ToolBar1->addButton(B_Tabela);
    // Matches the empty text box; from then on textChanged switches the button, and that signal
    // does not come for the initial state.
    B_Localiza->setEnabled(false);
    B_Tabela->setVisible(false);

    // One row: column, operator and text, the case options stacked at the right.
    Panel1->setFixedHeight(54);
    ComboBox1->setMinimumWidth(145);
    ComboBox2->setMinimumWidth(81);
    Word_Search->setMinimumWidth(196);
    auto* cases = new QVBoxLayout;
    cases->setSpacing(0);
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 4, 2);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search, 1);
    row->addLayout(cases);

    // Enter in the search box searches through this menu's short-cut, once.
    PopupMenu2->attachTo(Word_Search);
    ui::connectGuarded(B_Localiza, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    ui::connectGuarded(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
    // Done last, as it reads the captions of Pesquisar1 and Localizar1 to pick their translations.
    framework::translateLookupDialog(*this);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    search();
    // No rows: a plain return, so the caller carries on, unlike the stop for several rows.
    if (Query.isEmpty())
        return;
    // Tells one row from several without counting: with one row, next runs into the end and OK is
    // clicked; with two or more, eof stays false and the cursor goes back to the first row.
    Query.first();
    Query.next();
    if (!Query.eof()) {
        // Several rows: the user picks one; nothing more to say.
        Query.first();
        throw ui::SilentAbort();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    // Blanks count as text here, since nothing is trimmed: a single space enables the button.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::FormShow()
{
    // With Tag at 1 typing can start at once, and selecting the text already in the box lets the
    // first key replace it. Any other value starts in the list.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
