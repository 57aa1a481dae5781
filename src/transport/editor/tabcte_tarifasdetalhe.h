#pragma once

#include "framework/detailgrid5.h"

namespace platform::ui {
class TDBEdit;
}

namespace transport {

class CampoPesquisa;
class QuadroTarifasSaque;
class TF_ParametroTransportadoraDetalhe;

// One bank's withdrawal and transfer fees, a row of Q_TarifaSaque edited in
// place: the controls are bound to DS_TarifaSaque. "Grava" stores the row
// at once in a transaction of its own. An existing fee keeps its bank.
class TF_ParametrosTransportadoraDetalheTarifas : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    // Made by the frame; a window of the editor's.
    TF_ParametrosTransportadoraDetalheTarifas(QuadroTarifasSaque& quadro, TF_ParametroTransportadoraDetalhe& editor);
    ~TF_ParametrosTransportadoraDetalheTarifas() override;

    CampoPesquisa* banco;  // EDTBanco, btnPesqBanco, lblDescInstCobranca
    platform::ui::TDBEdit* DBEdit1;
    platform::ui::TDBEdit* DBEdit2;
    platform::ui::TDBEdit* DBEdit3;
    platform::ui::TDBEdit* DBEdit4;

protected:
    void FormShow(QObject* Sender) override;

private:
    QuadroTarifasSaque& quadro_;
    TF_ParametroTransportadoraDetalhe& editor_;
};

}  // namespace transport
