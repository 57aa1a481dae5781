#pragma once

#include "platform/oradb/routines.h"

namespace erp {

// korva.pkg_erro: the message a user sees for a technical error text.
void registerErrorPackage(platform::oradb::RoutineRegistry& routines);

}  // namespace erp
