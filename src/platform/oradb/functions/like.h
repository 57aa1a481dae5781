#pragma once

#include <string_view>

namespace platform::oradb {

// Oracle's LIKE: case-sensitive, '%' any run of characters, '_' exactly one
// character (not byte). `escape` is empty for none, else one character;
// ORA-01425 when it is longer, ORA-01424 when the pattern uses it on anything
// but '%', '_' or itself.
bool like(std::string_view text, std::string_view pattern, std::string_view escape = {});

}  // namespace platform::oradb
