#pragma once

#include "transport/editor/tabpermissoeslista.h"

namespace transport {

// The definitions of the user permission lists, one per list of the
// "Permissões" tab (the "Pedido" page holds two).
struct DefinicoesPermissoes {
    ListaImediata::Definicao segundaVia;
    ListaImediata::Definicao cteSubstituto;
    ListaImediata::Definicao transferencia;
    ListaImediata::Definicao cce;
    ListaImediata::Definicao fechamentoPedido;
    ListaImediata::Definicao abaPedido;
    ListaImediata::Definicao abaViagem;
    ListaImediata::Definicao alterarKMPortaria;
    ListaImediata::Definicao fechamentoViagem;
    ListaImediata::Definicao metaCombustivel;
    ListaImediata::Definicao ordemCarregamento;
};

DefinicoesPermissoes definicoesPermissoes();

}  // namespace transport
