#pragma once

#include "platform/oradb/routines.h"

namespace erp {

// KORVA.PKG_KORVA and the session's settings: current company, the screen
// in use and its permission flags, the NLS settings, company rights.
void registerSessionPackage(platform::oradb::RoutineRegistry& routines);

}  // namespace erp
