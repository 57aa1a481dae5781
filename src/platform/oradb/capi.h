#pragma once

// The C++ side of the shared engine library (include/oradb.h is its C side).

#include "routines.h"

namespace platform::oradb {

// The native routines of every connection the shared engine library opens:
// through oradb_open and through its dataset-layer driver "ORAENGINE", which
// it registers when it is loaded. A C++ host adds its application's routines
// here before opening connections.
RoutineRegistry& processRoutines();

}  // namespace platform::oradb
