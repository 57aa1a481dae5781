#include "transport/editor/tabfechamentoviagem.h"

#include <QTabWidget>

namespace transport {

AbaFechamentoViagem::AbaFechamentoViagem(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabFechamentoViagem", "Fechamento Viagem")
    , PgcContaContabeisUsuario(paginas("PgcContaContabeisUsuario"))
    , TbSControleComissao(pagina(PgcContaContabeisUsuario, "TbSControleComissao", "Contas Contábeis de Despesa dedutíveis da Comissão"))
    , TbSPermissaoUsuario(pagina(PgcContaContabeisUsuario, "TbSPermissaoUsuario", "Usuários Permitidos"))
{
}

}  // namespace transport
