#pragma once

#include <QtGlobal>

namespace transport {

class TF_TabelaImpostos;

// How the taxes tab opens the tax tables for one of its groups (its
// "Cadastro" button or a double-click on its value table): the list's
// tax-type filter becomes the group's tax type (0: every type), its period
// January to December of the database server's current year; the type's
// name is shown, the search runs and the list is shown modally until the
// user closes it. The tab then refreshes its group, so that what was
// entered there appears.
void AbreTabelaImpostos(TF_TabelaImpostos& F_TabelaImpostos, qint64 tipoImposto);

} // namespace transport
