#pragma once

#include <stdexcept>
#include <string>

namespace platform::oradb {

// An error with Oracle's code and text ("ORA-01722: invalid number"); the
// SQLite glue hands the text to sqlite3_result_error unchanged.
class OraError : public std::runtime_error {
public:
    explicit OraError(const std::string& text) : std::runtime_error(text) {}
};

[[noreturn]] inline void throwInvalidNumber() { throw OraError("ORA-01722: invalid number"); }

}  // namespace platform::oradb
