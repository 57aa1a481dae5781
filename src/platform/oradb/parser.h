#pragma once

#include "ast.h"

namespace platform::oradb {

// Parses one statement of the Oracle subset the engine runs. Anything else
// raises the error Oracle would give ("ORA-00900: invalid SQL statement",
// "ORA-00933: SQL command not properly ended", ...).
ast::StatementPtr parseStatement(const QString& sql);

// Parses one expression (a DEFAULT or CHECK text kept by the catalog).
ast::ExprPtr parseExpression(const QString& sql);

}  // namespace platform::oradb
