#pragma once

#include "platform/oradb/routines.h"

namespace erp {

// The ERP's packages, functions and role as native routines of the engine,
// each with its own per-session state.
void registerErpRoutines(platform::oradb::RoutineRegistry& routines);

}  // namespace erp
