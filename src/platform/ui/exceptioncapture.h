#pragma once

#include <exception>

namespace platform::ui {

// While alive, an exception that an event handler raises (a value a control
// could not write into its field, an exit check that failed) is kept here
// instead of being reported: for code that moves the focus itself, as a save
// finishing the edit does, and must stop on what was refused and tell the
// user once. Only the first is kept; captures nest.
class ExceptionCapture {
public:
    ExceptionCapture() noexcept;
    ~ExceptionCapture();
    ExceptionCapture(const ExceptionCapture&) = delete;
    ExceptionCapture& operator=(const ExceptionCapture&) = delete;

    std::exception_ptr first() const noexcept { return first_; }

private:
    friend void dispatchException(std::exception_ptr error) noexcept;
    ExceptionCapture* previous_;
    std::exception_ptr first_;
};

} // namespace platform::ui
