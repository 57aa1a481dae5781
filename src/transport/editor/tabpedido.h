#pragma once

#include "transport/editor/abaparametros.h"

class QLabel;

namespace platform::ui {
class TDBCheckBox;
class TDBEdit;
}

namespace transport {

// "Pedido": automatic closing of orders and the order and trip options. The
// days after issue are asked for only while automatic closing is ticked on
// a record being edited.
class AbaPedido : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaPedido(TF_ParametroTransportadoraDetalhe& editor);

    platform::ui::TDBCheckBox* ckbUtilizaFechamentoAutomaticoPedido = nullptr;
    QLabel* lblUtilizaFechamentoAutomaticoPedido = nullptr;
    platform::ui::TDBEdit* edtQtdeDiasFechamentoAutomaticoPedido = nullptr;
    platform::ui::TDBCheckBox* DBCheckBox5 = nullptr;
    platform::ui::TDBCheckBox* cxUtilizaCTE = nullptr;
    platform::ui::TDBCheckBox* DBCHK_ImpressaoOC_Viagem = nullptr;

    void aplicaTravas() override;

    void ckbUtilizaFechamentoAutomaticoPedidoClick();
    void lblUtilizaFechamentoAutomaticoPedidoClick();

protected:
    void constroiConteudo() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace transport
