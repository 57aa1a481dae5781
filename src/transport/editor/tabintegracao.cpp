#include "transport/editor/tabintegracao.h"

namespace transport {

AbaIntegracao::AbaIntegracao(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "TbS_Integracao", "Integração")
{
}

}  // namespace transport
