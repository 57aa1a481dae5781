#pragma once

#include "framework/detailgrid5.h"

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class SpeedButton;
class TDBText;
}

namespace transport {

class CampoPesquisa;
class EdicaoCodigo;

// One row of the fleet-order categories: another company of the parameters
// company and the CT-e category of its own-fleet orders. The company
// offered and accepted is never the parameters company itself nor one
// already paired in another row; the category must generate receivables and
// no entity current account.
class TF_ParametrosTransportadoraDetalheCategoriaFrota : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    // `fonte` is the data source of the editor's Q_ParametrosPedidoFrota.
    TF_ParametrosTransportadoraDetalheCategoriaFrota(platform::db::DataSource& fonte, QWidget* parent);
    ~TF_ParametrosTransportadoraDetalheCategoriaFrota() override;

    EdicaoCodigo* edtEmpresa;
    platform::ui::SpeedButton* btnEmpresa;
    platform::ui::TDBText* txtEmpresa;
    EdicaoCodigo* edtCategoriaTransporte;
    platform::ui::SpeedButton* btnCategoriaTransporte;
    platform::ui::TDBText* txtCategoriaTransporte;

    // The save checks of the row, in order; each failure tells the user,
    // puts the focus on the field and ends with the silent abort.
    void verificaGravacao();

private:
    platform::db::Query& linha() const;
    // The two exclusions of the company lookup for the current row.
    QString condicaoEmpresa() const;
    [[noreturn]] void recusa(const QString& mensagem, QWidget* campo, bool mostra = true);

    platform::db::DataSource& fonte_;
    CampoPesquisa* empresa_;
    CampoPesquisa* categoria_;
};

}  // namespace transport
