#include "transport/editor/tabcce.h"

namespace transport {

AbaCCe::AbaCCe(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "TbsCCeGeral", "CCE")
{
}

}  // namespace transport
