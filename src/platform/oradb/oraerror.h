#pragma once

#include "platform/db/databaseerror.h"

#include <QString>

namespace platform::oradb {

// Builds the error Oracle would raise: "ORA-00942: table or view does not exist",
// with the number as the error's code.
db::DatabaseError oraError(int code, const QString& text);
[[noreturn]] void raiseOra(int code, const QString& text);

// The error number of an "ORA-nnnnn: ..." text, 0 when the text has none.
int oraCodeOf(const QString& message);

// Errors raised by native routines, as RAISE_APPLICATION_ERROR does: codes
// 20000 to 20999, the text as given.
[[noreturn]] void raiseApplicationError(int code, const QString& text);

// The Oracle error for a message of SQLite (or of our SQL functions, which
// already speak Oracle): never a bare SQLite text.
db::DatabaseError sqliteError(const QString& message);

// A statement nested deeper than the engine (or SQLite under it) can take.
db::DatabaseError tooDeep();

// Frequent errors, with Oracle's texts.
[[noreturn]] void raiseInvalidIdentifier(const QString& name);  // ORA-00904
[[noreturn]] void raiseNoSuchTable();                           // ORA-00942

}  // namespace platform::oradb
