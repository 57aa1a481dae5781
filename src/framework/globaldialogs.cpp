#include "framework/globaldialogs.h"

#include "platform/ui/application.h"

#include <utility>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_Erro* F_Erro = nullptr;

namespace framework {

void createGlobalDialogs(platform::ui::Application& owner)
{
    freeGlobalDialogs();
    F_PesquisaGlobal5 = owner.createForm<TF_PesquisaGlobal5>();
    F_PesquisaGlobal2 = owner.createForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal = owner.createForm<TF_PesquisaGlobal>();
    F_Erro = owner.createForm<TF_Erro>();
}

void freeGlobalDialogs() noexcept
{
    delete std::exchange(F_PesquisaGlobal5, nullptr);
    delete std::exchange(F_PesquisaGlobal2, nullptr);
    delete std::exchange(F_PesquisaGlobal, nullptr);
    delete std::exchange(F_Erro, nullptr);
}

void installTranslate(platform::ui::Application& application)
{
    application.setExceptionHandler([](std::exception_ptr error) {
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
