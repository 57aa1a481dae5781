// The plug-in's entry points and its life inside the host's process.
#include "library/exports.h"

#include "library/lifecycle.h"

#include "platform/ui/application.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QByteArray>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace {

// Unattended runs (KORVA_UNATTENDED set, or no display to show a box on):
// message boxes are answered as if closed, and their text goes to standard
// error, marked as the library's, instead of waiting for a user.
int answerUnattended(platform::ui::MessageKind, const QString& text, platform::ui::ButtonSet buttons)
{
    std::fprintf(stderr, "[korva] %s\n", text.toUtf8().constData());
    std::fflush(stderr);
    if (buttons.testFlag(platform::ui::Button::Cancel))
        return platform::ui::mrCancel;
    if (buttons.testFlag(platform::ui::Button::No))
        return platform::ui::mrNo;
    return platform::ui::mrOk;
}

// The error dialog in unattended runs: its text goes where message boxes go.
int answerUnattendedDialog(QDialog& dialog)
{
    return answerUnattended(platform::ui::MessageKind::Error, platform::ui::dialogText(dialog), platform::ui::Buttons::Ok);
}

// An error that came before the library could show anything.
void reportWithoutLibrary(std::exception_ptr error) noexcept
{
    try {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            platform::ui::showExceptionBox(error);
        else
            std::fprintf(stderr, "%s\n", platform::ui::exceptionText(error).toUtf8().constData());
    } catch (...) {
    }
}

// The library from the host's loading it to the end of the process: the
// start-up runs while the library is loaded. The library is never unloaded
// (Qt keeps references into it), so a host that loads it again gets this
// same instance.
class LoadedLibrary {
public:
    LoadedLibrary()
    {
        if (!qEnvironmentVariableIsEmpty("KORVA_UNATTENDED") || platform::ui::withoutDisplay()) {
            unattended_.emplace(&answerUnattended);
            unattendedDialogs_.emplace(&answerUnattendedDialog);
        }
        try {
            create();
        } catch (...) {
            // The first entry point tries again and shows why it failed.
        }
    }

    // Runs only as the process ends (the library is never unloaded). By then
    // Qt has begun to free its own statics (the font cache, the styles), in
    // an order set by their first use, not by ours: freeing the windows and
    // the Qt application now could touch what is gone. Nothing of the
    // library outlives the process (no file or setting is written on
    // release), so the system takes the memory back instead.
    ~LoadedLibrary()
    {
        if (lifecycle_ && !lifecycle_->application().ownsQtApplication())
            qRemovePostRoutine(&releaseBeforeHostApplication);
        static_cast<void>(lifecycle_.release());
    }

    // LibExit: releases what is there. A library already released (the
    // host's Qt application took it along when it went) is not started up
    // again, with a Qt application of its own, only to be released.
    void release() noexcept
    {
        if (lifecycle_)
            run([](library::Lifecycle& library) { library.LibExit(); });
    }

    // Runs an entry point's work; nothing it throws reaches the host.
    template <class Work>
    void run(Work work) noexcept
    {
        try {
            if (!lifecycle_)
                create();
            work(*lifecycle_);
        } catch (...) {
            reportWithoutLibrary(std::current_exception());
        }
    }

private:
    void create()
    {
        lifecycle_ = std::make_unique<library::Lifecycle>(library::LibraryOptions::forHost());
        // When the Qt application is the host's, the library's windows go
        // before it does, while Qt can still free them.
        if (!lifecycle_->application().ownsQtApplication())
            qAddPostRoutine(&releaseBeforeHostApplication);
    }

    static void releaseBeforeHostApplication();

    std::optional<platform::ui::ScopedMessageBoxHook> unattended_;
    std::optional<platform::ui::ScopedModalHook> unattendedDialogs_;
    std::unique_ptr<library::Lifecycle> lifecycle_;
};

LoadedLibrary loadedLibrary;

void LoadedLibrary::releaseBeforeHostApplication()
{
    loadedLibrary.lifecycle_.reset();
}

}  // namespace

extern "C" {

KORVA_EXPORT void KORVA_CALL DBSync(int32_t, void* database, int32_t)
{
    loadedLibrary.run([database](library::Lifecycle& library) {
        library.DBSync(reinterpret_cast<platform::db::ConnectionHandle>(database));
    });
}

KORVA_EXPORT void KORVA_CALL Ex_F_ParametrosTransportadora(int32_t, uint8_t modal)
{
    loadedLibrary.run(
        [modal](library::Lifecycle& library) { library.openScreen(LibraryScreen::ParametrosTransportadora, modal != 0); });
}

KORVA_EXPORT void KORVA_CALL Ex_F_AfericaoTemperaturaVeicular(int32_t, uint8_t modal)
{
    loadedLibrary.run([modal](library::Lifecycle& library) {
        library.openScreen(LibraryScreen::AfericaoTemperaturaVeicular, modal != 0);
    });
}

KORVA_EXPORT void KORVA_CALL LibExit(void)
{
    loadedLibrary.release();
}

}  // extern "C"
