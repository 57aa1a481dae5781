#pragma once

#include "transport/editor/abaparametros.h"

class QTabWidget;

namespace transport {

// "Fechamento Viagem": trip closing: expense accounts, the commission base and the automatic
// commission deduction.
class AbaFechamentoViagem : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaFechamentoViagem(TF_ParametroTransportadoraDetalhe& editor);

    QTabWidget* PgcContaContabeisUsuario;
    QWidget* TbSControleComissao;
    QWidget* TbSPermissaoUsuario;
};

}  // namespace transport
