#pragma once

#include "transport/editor/abaparametros.h"

namespace platform::ui {
class TDBMemo;
}

namespace transport {

// "CCE": the conditions of use of the CT-e correction letter, plain text.
class AbaCCe : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaCCe(TF_ParametroTransportadoraDetalhe& editor);

    platform::ui::TDBMemo* MemoCondicaoUsoCTE_CCE = nullptr;

protected:
    void constroiConteudo() override;
};

}  // namespace transport
