#pragma once

#include "transport/editor/campopesquisa.h"

namespace transport {

class TF_ParametroTransportadoraDetalhe;

// The lookup fields of the "Despesa Seguro (Fatura)" tab. All share one
// search side (guarded button, the chosen code typed into the edit) and
// check only while the record is edited. The tax situations and CFOPs
// get their checks from the tab, which owns the rate edits they lock.
namespace camposdespesaseguro {

using Definicao = CampoPesquisa::Definicao;

Definicao categoriaEntrada(TF_ParametroTransportadoraDetalhe& editor);
Definicao tipoMovimentacao(TF_ParametroTransportadoraDetalhe& editor);
Definicao almoxarifado(TF_ParametroTransportadoraDetalhe& editor);
Definicao material(TF_ParametroTransportadoraDetalhe& editor);
Definicao contaContabil(TF_ParametroTransportadoraDetalhe& editor);
Definicao cstPisCofins(TF_ParametroTransportadoraDetalhe& editor);
Definicao cstIcms(TF_ParametroTransportadoraDetalhe& editor);
Definicao cstIpi(TF_ParametroTransportadoraDetalhe& editor);
Definicao cfopDentroEstado(TF_ParametroTransportadoraDetalhe& editor);
Definicao cfopForaEstado(TF_ParametroTransportadoraDetalhe& editor);

}  // namespace camposdespesaseguro
}  // namespace transport
