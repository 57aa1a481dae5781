#include "platform/ui/guard.h"

#include "platform/ui/application.h"
#include "platform/ui/exceptioncapture.h"
#include "platform/ui/silentabort.h"

#include <utility>

namespace platform::ui {

namespace {

ExceptionCapture* activeCapture = nullptr;

} // namespace

ExceptionCapture::ExceptionCapture() noexcept
    : previous_(std::exchange(activeCapture, this))
{
}

ExceptionCapture::~ExceptionCapture()
{
    activeCapture = previous_;
}

void dispatchException(std::exception_ptr error) noexcept
{
    // A silent abort is kept too: it stops whoever moved the focus.
    if (activeCapture) {
        if (!activeCapture->first_)
            activeCapture->first_ = error;
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (...) {
    }
    if (Application* app = Application::current())
        app->handleException(error);
    else
        showExceptionBox(error);
}

} // namespace platform::ui
