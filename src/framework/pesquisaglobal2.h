#pragma once

#include "framework/searchlookupdialog.h"

// The older variant of the caller's-SELECT lookup: its own operator order
// ("Contendo" first), a search button on the panel that is always enabled,
// and a search that only lists the rows; the user always accepts one.
// ROWID columns are shown and searchable like any other.
class TF_PesquisaGlobal2 : public TSearchLookupDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    platform::ui::SpeedButton* B_Pesquisa;

    // As TF_PesquisaGlobal5's Open, without an initial ordering.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();

protected:
    void searchClick() override { B_PesquisaClick(); }
    platform::ui::SpeedButton* searchButton() const override { return B_Pesquisa; }
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DBGrid1KeyDown(int key);
};
