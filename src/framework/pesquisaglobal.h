#pragma once

#include "framework/lookupdialog.h"

#include <vector>

class QLabel;
class QRadioButton;

// The word-search lookup: the caller sets the query's SELECT itself, with a
// parameter WordSearch in a LIKE condition, and the fields below; the search
// fills that parameter. A click on a column title orders by it, alternating
// ascending and descending.
class TF_PesquisaGlobal : public TLookupDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
    platform::ui::SpeedButton* B_Pesquisa;

    // Set by the caller before Open: the 1-based column to return, and
    // whether the search panel is shown.
    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr; // carried for callers; unused

    // Every column of the accepted row, in order.
    std::vector<QVariant> Results;

    // Shows the dialog; the ResultField-th column of the accepted row, or
    // Null. On OK, Results receives the whole row; otherwise it is kept.
    QVariant Open();
    // Element `index` of Results, counted from 1.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();

protected:
    void searchClick() override { B_PesquisaClick(); }
    platform::ui::SpeedButton* searchButton() const override { return B_Pesquisa; }
    void FormShow() override;
    void DBGrid1TitleClick(platform::ui::GridColumn* column) override;

private:
    void setWordSearchParameter();
};
