#pragma once

#include "framework/detailgrid5.h"

#include <map>

class QLabel;
class QLineEdit;

namespace platform::db {
class DataSource;
}

namespace platform::ui {
class SpeedButton;
class TDBEdit;
class TDBText;
}

namespace transport {

// The editor of one row of the tax tables: the list's current row of
// `MainTable`, through the list's `DS_MainTable`. The competence is typed
// as MM/YYYY in a box of its own; the list's checks before a save turn it
// into the row's first day of the month.
class TF_TabelaImpostosDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    TF_TabelaImpostosDetalhe(platform::db::DataSource* DS_MainTable, QWidget* parent);

    QLabel* lblCompetencia;
    QLineEdit* edtCompetencia;
    QLabel* lblTipoImposto;
    platform::ui::TDBEdit* DBEdit2;
    platform::ui::SpeedButton* b_Imposto;
    platform::ui::TDBText* DBText1;
    // The rate, limits and amounts, in tab order.
    platform::ui::TDBEdit* DBEdit1;
    platform::ui::TDBEdit* edtBaseCalculo;
    platform::ui::TDBEdit* DBEdit3;
    platform::ui::TDBEdit* DBEdit4;
    platform::ui::TDBEdit* DBEdit5;
    platform::ui::TDBEdit* DBEdit6;
    platform::ui::TDBEdit* DBEdit7;
    platform::ui::TDBEdit* DBEdit8;
    platform::ui::TDBEdit* edtValorMinimo;

    // The edit of a value column of the row.
    platform::ui::TDBEdit* editDoValor(const QString& coluna) const;

    void b_ImpostoClick();
    void DBEdit2Exit(QObject* Sender);
    // A save first says which box holds a text that is no number.
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void FormShow(QObject* Sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A valid competence reaches the row as the user leaves its box, so that
    // closing the window asks before losing it.
    void edtCompetenciaExit();
    // Text typed where a number goes never reaches the row: the box refuses
    // it as the focus leaves; a save says so once, in the user's words,
    // rather than failing on it.
    void confereTextosDigitados();

    std::map<QString, platform::ui::TDBEdit*> editsDosValores_;
};

} // namespace transport
