/*
 * Holds the four global dialog references and ties them to the application object.
 * createGlobalDialogs only arms them, each dialog being made on first use through make, and
 * installTranslate sends uncaught exceptions to F_Erro while it is armed.
 */
#include "framework/globaldialogs.h"

#include "platform/ui/application.h"


framework::GlobalDialog<TF_PesquisaGlobal5> F_PesquisaGlobal5;
framework::GlobalDialog<TF_PesquisaGlobal2> F_PesquisaGlobal2;
framework::GlobalDialog<TF_PesquisaGlobal> F_PesquisaGlobal;
framework::GlobalDialog<TF_Erro> F_Erro;

namespace framework {

template <typename Form>
Form* GlobalDialog<Form>::make(platform::ui::Application& owner)
{
    return owner.createForm<Form>();
}

// The body of make is visible only here, so each dialog type needs its instantiation in this list;
// a new type without one fails to link.
template class GlobalDialog<TF_PesquisaGlobal5>;
template class GlobalDialog<TF_PesquisaGlobal2>;
template class GlobalDialog<TF_PesquisaGlobal>;
template class GlobalDialog<TF_Erro>;

void createGlobalDialogs(platform::ui::Application& owner)
{
    freeGlobalDialogs();
    F_PesquisaGlobal5.arm(owner);
    F_PesquisaGlobal2.arm(owner);
    F_PesquisaGlobal.arm(owner);
    F_Erro.arm(owner);
}

void freeGlobalDialogs() noexcept
{
    F_PesquisaGlobal5.free();
    F_PesquisaGlobal2.free();
    F_PesquisaGlobal.free();
    F_Erro.free();
}

void installTranslate(platform::ui::Application& application)
{
    application.setExceptionHandler([](std::exception_ptr error) {
        // Stays null for a thrown object not derived from std::exception, which then goes to the
        // plain box.
        const std::exception* exception = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            exception = &e;
        } catch (...) {
        }
        // `error` keeps the exception alive; the dialog runs outside the
        // catch block.
        if (exception && F_Erro)
            F_Erro->Translate(platform::ui::Application::current(), *exception);
        else
            platform::ui::showExceptionBox(error);
    });
}

} // namespace framework
