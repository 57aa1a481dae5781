#pragma once

#include "framework/detailgrid5.h"

#include <functional>

namespace platform::db {
class DataSource;
}

namespace platform::ui {
class SpeedButton;
class TDBLookupComboBox;
class TDBText;
}

namespace transport {

class CampoPesquisa;
class EdicaoCodigo;

// One expense account that deducts from a trip's result: an active analytic
// account of the company (or of its head office) and its expense type.
class TF_ParametrosTransportadoraDetalheContaDespesa : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    // `contas` is the data source of Q_ContasDespesa, `tipos` that of
    // Q_TipoDespesa; `empresa` gives the parameters record's company.
    TF_ParametrosTransportadoraDetalheContaDespesa(platform::db::DataSource& contas, platform::db::DataSource& tipos,
                                                   std::function<double()> empresa, QWidget* parent);
    ~TF_ParametrosTransportadoraDetalheContaDespesa() override;

    EdicaoCodigo* edtConta;
    platform::ui::SpeedButton* btnConta;
    platform::ui::TDBText* txtContaDesc;
    platform::ui::TDBLookupComboBox* cmbTipoDespesas;

protected:
    void FormShow(QObject* Sender) override;

private:
    void edtContaExit(CampoPesquisa& campo);

    std::function<double()> empresa_;
    CampoPesquisa* conta_;
};

// The accounts a company books on: its own and those of the company it is
// a branch of, for a condition on `coluna` (the company code is a number).
QString condicaoEmpresaOuMatriz(const QString& coluna, const QString& empresa);

}  // namespace transport
