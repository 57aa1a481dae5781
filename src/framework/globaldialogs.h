#pragma once

#include "framework/erro.h"
#include "framework/pesquisaglobal.h"
#include "framework/pesquisaglobal2.h"
#include "framework/pesquisaglobal5.h"

#include <QPointer>

#include <cstddef>
#include <stdexcept>

namespace platform::ui {
class Application;
}

namespace framework {

// The reference to one of the library's single dialogs. The library arms it
// at load; the dialog itself is made, owned by the application object, the
// first time the reference is used: a lookup or error dialog lays out text,
// and the first text laid out in a process loads its fonts, which would
// double what the host pays to load the library in sessions that never
// open a screen of it. Used as the dialog's pointer; null before the
// library arms it and after it frees it.
template <typename Form>
class GlobalDialog {
public:
    GlobalDialog() = default;
    GlobalDialog(const GlobalDialog&) = delete;
    GlobalDialog& operator=(const GlobalDialog&) = delete;

    Form* get()
    {
        if (!form_ && owner_)
            form_ = make(*owner_);
        return form_.data();
    }
    operator Form*() { return get(); }
    // Using the dialog outside the library's life is a programming error.
    Form* operator->() { return &operator*(); }
    Form& operator*()
    {
        Form* form = get();
        if (!form)
            throw std::logic_error("a global dialog used before the library's load or after its release");
        return *form;
    }

    // Armed: the library is loaded and the dialog is there to use. Not
    // const, so that a test of the reference picks this over making the
    // dialog through the pointer conversion.
    explicit operator bool() { return armed(); }
    bool armed() const { return owner_ != nullptr; }
    friend bool operator==(const GlobalDialog& dialog, std::nullptr_t) { return !dialog.armed(); }
    // Whether the dialog has been made.
    bool made() const { return !form_.isNull(); }

    void arm(platform::ui::Application& owner) { owner_ = &owner; }
    // Clears the reference, then frees the dialog if it was made.
    void free() noexcept
    {
        owner_ = nullptr;
        delete form_.data();
    }

private:
    static Form* make(platform::ui::Application& owner);

    platform::ui::Application* owner_ = nullptr;
    QPointer<Form> form_;
};

}  // namespace framework

// The single instances of the lookup dialogs and of the error dialog, for
// the library's whole life.
extern framework::GlobalDialog<TF_PesquisaGlobal5> F_PesquisaGlobal5;
extern framework::GlobalDialog<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern framework::GlobalDialog<TF_PesquisaGlobal> F_PesquisaGlobal;
extern framework::GlobalDialog<TF_Erro> F_Erro;

namespace framework {

// Load time: arms F_PesquisaGlobal5, F_PesquisaGlobal2, F_PesquisaGlobal and
// F_Erro, in this order, for dialogs owned by the application object. Dialogs
// left from an earlier call are freed first.
void createGlobalDialogs(platform::ui::Application& owner);

// LibExit: for each of the four, in the order above, clears the reference
// and then frees the dialog.
void freeGlobalDialogs() noexcept;

// DBSync: makes F_Erro's Translate the application object's handler of every
// exception no code catches. Silent aborts never reach it (the application
// object swallows them); an exception that carries no text of its own, or
// one raised while F_Erro is not armed, gets the plain error box.
void installTranslate(platform::ui::Application& application);

} // namespace framework
