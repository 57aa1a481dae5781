#pragma once

#include "framework/searchlookupdialog.h"

// The lookup every code field of the screens uses: the caller's SELECT in a
// list with a search panel. A search that finds exactly one row accepts it
// at once; one that finds several stops silently on the first. ROWID
// columns stay hidden and out of the search list, yet count in positions.
class TF_PesquisaGlobal5 : public TSearchLookupDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    platform::ui::SpeedButton* B_Localiza;
    platform::ui::SpeedButton* B_Tabela; // never shown

    // Shows the rows of `SQL` and returns column `ResultField` (1-based) of the
    // row the user accepted, or Null. `DefaultField` (1-based, ROWID counted)
    // and `DefaultOperator` (1-based) preselect the search; `OrderField` names
    // a column to order by at first.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    void B_LocalizaClick();
    void Word_SearchChange();

protected:
    void searchClick() override { B_LocalizaClick(); }
    platform::ui::SpeedButton* searchButton() const override { return B_Localiza; }
    void FormShow() override;
};
