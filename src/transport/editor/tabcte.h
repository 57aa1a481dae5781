#pragma once

#include "transport/editor/abaparametros.h"

class QTabWidget;

namespace transport {

class QuadroTarifasSaque;

// "CTe": the CT-e settings: issuing, financial instructions with the withdrawal fees, the
// observation text, invoicing and the cold chain.
class AbaCTe : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaCTe(TF_ParametroTransportadoraDetalhe& editor);

    QTabWidget* pgcCTe;
    QWidget* tabGeralCTe;
    QWidget* tabFinanceiroCTe;
    QWidget* TabSheet4;
    QWidget* tabFaturamento;
    QWidget* tbControleFrio;
    // "Tarifas de Saque e Transferência", at the bottom of "Financeiro".
    QuadroTarifasSaque* Tarifas;

    void reabreListas() override;

protected:
    void constroiConteudo() override;
};

}  // namespace transport
