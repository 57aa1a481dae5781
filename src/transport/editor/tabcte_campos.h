#pragma once

#include "transport/editor/campopesquisa.h"

namespace transport {

class TF_ParametroTransportadoraDetalhe;

// The lookup fields of the "CTe" tab, each its definition of the one
// lookup-field pattern: the dialog's SELECT, how the chosen code is applied,
// the exit check's lookup and its message.
namespace camposcte {

using Definicao = CampoPesquisa::Definicao;

// "Geral"
Definicao emitente(TF_ParametroTransportadoraDetalhe& editor);
Definicao componenteGris(TF_ParametroTransportadoraDetalhe& editor);
Definicao componenteIcms(TF_ParametroTransportadoraDetalhe& editor);
Definicao componentePedagio(TF_ParametroTransportadoraDetalhe& editor);
Definicao contaContabilCliente(TF_ParametroTransportadoraDetalhe& editor);
// "Financeiro"
Definicao instrucaoFatura(TF_ParametroTransportadoraDetalhe& editor);
Definicao instrucaoSeguro(TF_ParametroTransportadoraDetalhe& editor);
Definicao instrucaoPedagio(TF_ParametroTransportadoraDetalhe& editor);
Definicao instrucaoDescontoSubcontratado(TF_ParametroTransportadoraDetalhe& editor);
Definicao instrucaoAbatimento(TF_ParametroTransportadoraDetalhe& editor);
Definicao tipoBaixaCancelamento(TF_ParametroTransportadoraDetalhe& editor);
// "Faturamento"
Definicao contaDevolucao(TF_ParametroTransportadoraDetalhe& editor);

// The accounts of the company and of the companies it is a branch of (every
// account for company 0), for an account aliased CC.
QString condicaoEmpresaConta(double empresa);

}  // namespace camposcte
}  // namespace transport
