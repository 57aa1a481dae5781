#pragma once

#include "platform/oradb/routines.h"

#include <functional>
#include <iosfwd>

namespace platform::oradb {

// The engine's command-line shell:
//   oradb [-u USER] FILE [SQL ...]    runs each SQL argument (a script each)
//   oradb [-u USER] FILE -f SCRIPT    runs a script file
//   oradb [-u USER] FILE              runs the script on standard input
// FILE is a database file or ":memory:". A query prints a header line of
// column names and one line per row, columns separated by "|", NULL as
// nothing. The first error is printed with its ORA- text on stderr and ends
// the run with exit code 1; usage errors give 2.
// `registerExtras` lets another program (the ERP stand-in) add its routines.
int runShell(int argc, char** argv, const std::function<void(RoutineRegistry&)>& registerExtras = {});

// The same on given streams, for programs and tests that drive it directly.
int runShell(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(RoutineRegistry&)>& registerExtras = {});

}  // namespace platform::oradb
