#include "transport/editor/tabpermissoes.h"

#include <QTabWidget>

namespace transport {

AbaPermissoes::AbaPermissoes(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tbsUsuarios", "Permissões")
    , PageControl2(paginas("PageControl2"))
    , tab2ViaDocumentos(pagina(PageControl2, "tab2ViaDocumentos", "2ª Via Documentos"))
    , tabCteSubstituto(pagina(PageControl2, "tabCteSubstituto", "CTe Substituto"))
    , TabSheet2(pagina(PageControl2, "TabSheet2", "Transferência CTe"))
    , TbsCCE(pagina(PageControl2, "TbsCCE", "CCe"))
    , tabFechamentoPedido(pagina(PageControl2, "tabFechamentoPedido", "Pedido"))
    , tbPermissaoViagem(pagina(PageControl2, "tbPermissaoViagem", "Viagem"))
    , tabAlterarKMPortaria(pagina(PageControl2, "tabAlterarKMPortaria", "Alterar KM Portaria"))
    , tabPermissaoFechamentoViagem(pagina(PageControl2, "tabPermissaoFechamentoViagem", "Fechamento Viagem"))
    , TabSheet3(pagina(PageControl2, "TabSheet3", "Meta Combustível"))
    , TBS_OrdemCarregamento(pagina(PageControl2, "TBS_OrdemCarregamento", "Ordem Carregamento"))
{
}

}  // namespace transport
