#pragma once

#include "framework/erro.h"
#include "framework/pesquisaglobal.h"
#include "framework/pesquisaglobal2.h"
#include "framework/pesquisaglobal5.h"

namespace platform::ui {
class Application;
}

// The single instances of the lookup dialogs and of the error dialog, for
// the library's whole life; null before the library creates them and after
// it frees them.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_Erro* F_Erro;

namespace framework {

// Load time: creates F_PesquisaGlobal5, F_PesquisaGlobal2, F_PesquisaGlobal
// and F_Erro, in this order, owned by the application object. Dialogs left
// from an earlier call are freed first.
void createGlobalDialogs(platform::ui::Application& owner);

// LibExit: for each of the four, in the order of creation, clears the
// reference and then frees the dialog.
void freeGlobalDialogs() noexcept;

// DBSync: makes F_Erro's Translate the application object's handler of every
// exception no code catches. Silent aborts never reach it (the application
// object swallows them); an exception that carries no text of its own, or
// one raised while F_Erro does not exist, gets the plain error box.
void installTranslate(platform::ui::Application& application);

} // namespace framework
