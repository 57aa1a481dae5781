#pragma once

#include <QStringList>

namespace erp::test {

// The transport parameters list's main query (wrapped for the clause
// markers) and its update object's statements, line by line.
QStringList mainTableSql();
QStringList mainTableModifySql();
QStringList mainTableInsertSql();
QStringList mainTableDeleteSql();
// The columns of KORVA_VEN.PARAMETROS that a save writes back.
const QStringList& writtenParametrosColumns();

}  // namespace erp::test
