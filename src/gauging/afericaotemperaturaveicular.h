#pragma once

#include "framework/entrygrid5.h"

#include <QVariant>

#include <memory>
#include <optional>

class QLabel;

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class Grid;
class ImageList;
class Panel;
class RadioGroup;
class SpeedButton;
class TDBLookupComboBox;
class TEdit;
}

namespace gauging {

class CertificadoAfericao;
class TF_AfericaoTemperaturaVeicularDetalhe;

// The vehicle temperature gaugings of one company: each measured
// temperature judged against the company's chilled and frozen ranges, the
// next gauging due with a traffic light, new and changed gaugings in the
// detail form, and the certificate of the selected gauging.
class TF_AfericaoTemperaturaVeicular : public framework::TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit TF_AfericaoTemperaturaVeicular(QWidget* parent = nullptr);
    ~TF_AfericaoTemperaturaVeicular() override;

    platform::ui::Panel* pnlTemp;
    QLabel* lblEmpresa;
    platform::ui::TDBLookupComboBox* cbEmpresas;
    QLabel* lblPlacaTitulo;
    platform::ui::TEdit* edtPlaca;
    platform::ui::SpeedButton* btnVeiculo;
    QLabel* lblPlaca;
    platform::ui::RadioGroup* rdgAfericoes;
    // The grid and its banded view are one control here.
    platform::ui::Grid* cxGrid1;
    platform::ui::Grid* grdPrincipal;
    platform::ui::ImageList* imgList;

    std::unique_ptr<platform::db::Query> Q_Empresa;
    std::unique_ptr<platform::db::DataSource> DS_Empresa;
    std::unique_ptr<platform::db::Query> Q_Parametros;
    std::unique_ptr<platform::db::Query> Q_Relatorio;
    std::unique_ptr<platform::db::DataSource> dsRelatorio;
    // Made on the first print.
    std::unique_ptr<CertificadoAfericao> ppRelatorio;

    // The detail form: made on first use, released with the screen.
    TF_AfericaoTemperaturaVeicularDetalhe* F_AfericaoTemperaturaVeicularDetalhe = nullptr;
    TF_AfericaoTemperaturaVeicularDetalhe& detalhe();
    CertificadoAfericao& certificado();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    // This list prints the certificate of its current gauging, not a
    // listing of its grid.
    void B_PrintClick() override;
    void rdgAfericoesClick();
    void btnVeiculoClick();
    void edtPlacaExit(QObject* Sender);
    void grdPrincipalDblClick();

protected:
    void FormShow() override;
    void MainTableAfterInsert();
    void ppHeaderBand1BeforePrint();

private:
    void buildFilterPanel();
    void buildGrid();
    void retranslateItems();
    // The company of Q_Empresa's current row.
    QVariant empresaAtual() const;
    // Reads the ranges of that company into Q_Parametros.
    void abreParametros();
    // Switches the optional sections of `query`'s statement as the reload
    // does: all off, the plate filter on when a plate is given.
    void preparaSecoes(platform::db::Query& query, bool certificado);
    // Sets the radio group to the mode the list was last read in.
    void mostraModoLido();

    // The plate the last check refused while it stays in the box.
    std::optional<QString> placaRecusada_;
};

} // namespace gauging
