#pragma once

#include <QGroupBox>

#include <memory>

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class Grid;
}

namespace transport {

class BotoesSubLista;
class TF_ParametroTransportadoraDetalhe;
class TF_ParametrosTransportadoraDetalheTarifas;

// "Tarifas de Saque e Transferência" of the CT-e tab's "Financeiro" page:
// the company's bank fees for withdrawals and transfers, one row per bank,
// stored at once, row by row, by the sub-detail form.
class QuadroTarifasSaque : public QGroupBox {
    Q_OBJECT

public:
    QuadroTarifasSaque(TF_ParametroTransportadoraDetalhe& editor, QWidget* parent);
    ~QuadroTarifasSaque() override;

    std::unique_ptr<platform::db::UpdateSql> UPD_TarifaSaque;
    std::unique_ptr<platform::db::Query> Q_TarifaSaque;
    std::unique_ptr<platform::db::DataSource> DS_TarifaSaque;

    platform::ui::Grid* cxGridTarifas;
    BotoesSubLista* botoesTarifas;

    TF_ParametrosTransportadoraDetalheTarifas& F_ParametrosTransportadoraDetalheTarifas() const { return *tarifas_; }

    // The fees of the record's company, read again.
    void reabre(double empresa);

private:
    void Q_TarifaSaqueAfterOpen();
    void Q_TarifaSaqueBeforePost();

    TF_ParametroTransportadoraDetalhe& editor_;
    std::unique_ptr<TF_ParametrosTransportadoraDetalheTarifas> tarifas_;
};

// Places the frame at the bottom of a page, below what the page holds.
void colocaNoFim(QWidget* pagina, QWidget* quadro);

}  // namespace transport
