#include "platform/ui/application.h"

#include "platform/ui/messagebox.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/silentabort.h"

#include <QApplication>

#include <stdexcept>

namespace platform::ui {

namespace {

Application* currentApplication = nullptr;

// QApplication keeps references to argc and argv for its whole life.
int hostArgc = 1;
char hostProgramName[] = "korva";
char* hostArgv[] = {hostProgramName, nullptr};
int offscreenArgc = 3;
char platformOption[] = "-platform";
char offscreenPlatform[] = "offscreen";
char* offscreenArgv[] = {hostProgramName, platformOption, offscreenPlatform, nullptr};

} // namespace

bool withoutDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

Application::Application()
{
    if (currentApplication)
        throw std::logic_error("The library's application object already exists");
    // A host's application without widgets cannot show the library's
    // windows, and a second application beside it cannot be made.
    if (QCoreApplication* host = QCoreApplication::instance(); host && !qobject_cast<QApplication*>(host))
        throw std::runtime_error("The host's Qt application has no widgets: the library's windows need a QApplication");
    if (!QApplication::instance())
        ownedQtApp_ = withoutDisplay() ? std::make_unique<QApplication>(offscreenArgc, offscreenArgv)
                                       : std::make_unique<QApplication>(hostArgc, hostArgv);
    qtTranslations_ = std::make_unique<QtTranslations>(dispatcher_);
    db::setDisplaySettings(db::FormatSettings::workstation());
    currentApplication = this;
}

Application::~Application()
{
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete it->data();
    forms_.clear();
    currentApplication = nullptr;
}

Application* Application::current()
{
    return currentApplication;
}

std::vector<QWidget*> Application::forms() const
{
    std::vector<QWidget*> alive;
    for (const auto& form : forms_)
        if (form)
            alive.push_back(form.data());
    return alive;
}

void Application::handleException(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (...) {
    }
    if (handler_) {
        try {
            handler_(error);
            return;
        } catch (...) {
            // A failing handler must not take the event loop down; the plain
            // box still tells the user about the original error.
        }
    }
    showExceptionBox(error);
}

QString exceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void showExceptionBox(std::exception_ptr error) noexcept
{
    try {
        messageBox(exceptionText(error), MessageKind::Error, Buttons::Ok);
    } catch (...) {
        // Nothing more can be reported without risking the event loop.
    }
}

} // namespace platform::ui
