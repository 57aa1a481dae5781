#pragma once

#include "transport/editor/tabpermissoeslista.h"

#include <functional>

namespace transport {

// The commission-deductible accounts of the record's company (given by
// `empresaDoRegistro`): active analytic accounts of the company or its head
// office, filled from the account chosen.
ListaImediata::Definicao definicaoContasDedutiveis(std::function<double()> empresaDoRegistro);
// The users allowed to see the deduction; no active-entity check.
ListaImediata::Definicao definicaoUsuariosPermitidos();

}  // namespace transport
