#pragma once

#include "transport/editor/abaparametros.h"

class QTabWidget;

namespace transport {

// "Permissões": the company's lists of users granted a permission in other screens.
class AbaPermissoes : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaPermissoes(TF_ParametroTransportadoraDetalhe& editor);

    QTabWidget* PageControl2;
    QWidget* tab2ViaDocumentos;
    QWidget* tabCteSubstituto;
    QWidget* TabSheet2;
    QWidget* TbsCCE;
    QWidget* tabFechamentoPedido;
    QWidget* tbPermissaoViagem;
    QWidget* tabAlterarKMPortaria;
    QWidget* tabPermissaoFechamentoViagem;
    QWidget* TabSheet3;
    QWidget* TBS_OrdemCarregamento;
};

}  // namespace transport
