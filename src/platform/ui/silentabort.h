#pragma once

#include <exception>

namespace platform::ui {

// Stops the operation under way without any message: the validation that
// raises it has already told the user what is wrong.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace platform::ui
