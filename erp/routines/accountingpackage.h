#pragma once

#include "platform/oradb/routines.h"

namespace erp {

// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL and KORVA_FIS.PKG_CONTA_CONTABIL.
//
// The stand-in has no on-line posting of its own. A session records the
// inconsistencies of a posting with registra_inconsistencia (kept in the
// package's memory, which a rollback does not undo, as package variables
// in Oracle) and makes the posting fail with falha_contabilizacao, whose
// error carries the marker CTB_ONLINE. grava_inconsistencia then writes the
// recorded ones to KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, and
// zera_inconsistencia forgets them.
void registerAccountingPackages(platform::oradb::RoutineRegistry& routines);

}  // namespace erp
