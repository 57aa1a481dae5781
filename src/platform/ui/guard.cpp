#include "platform/ui/guard.h"

#include "platform/ui/application.h"
#include "platform/ui/silentabort.h"

namespace platform::ui {

void dispatchException(std::exception_ptr error) noexcept
{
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
