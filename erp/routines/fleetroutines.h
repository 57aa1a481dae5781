#pragma once

#include "platform/oradb/routines.h"

namespace erp {

// KORVA_FRO.DESCRICAO_EQUIPAMENTO.
void registerFleetRoutines(platform::oradb::RoutineRegistry& routines);

}  // namespace erp
