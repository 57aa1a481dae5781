#pragma once

namespace platform::ui {

enum class WaitCursorKind {
    SqlWait,   // a database operation: arrow with an hourglass
    HourGlass, // any other long operation
};

// Shows a wait cursor for its lifetime; the cursor in force before comes back
// on every path out of the scope, also when an exception leaves it.
class WaitCursor {
public:
    explicit WaitCursor(WaitCursorKind kind = WaitCursorKind::SqlWait);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace platform::ui
