#include "transport/editor/tabdocumentos.h"

namespace transport {

AbaDocumentos::AbaDocumentos(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabDocumentos", "Documentos")
{
}

}  // namespace transport
