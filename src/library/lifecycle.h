#pragma once

#include "library/abreformulario.h"
#include "library/loginsettings.h"
#include "library/screens.h"

#include "platform/db/driver.h"

#include <QString>

#include <memory>

namespace platform::ui {
class Application;
}

namespace library {

struct LibraryOptions {
    // Where the grid translation file is looked for; empty for the folder of
    // the host's executable.
    QString hostFolder;
    LoginSettings login;
    Clocks clocks;

    // The host process's: the installation settings of the environment and
    // the real clocks.
    static LibraryOptions forHost();
};

// The library inside its host, from load to unload: the application object
// and the global objects it owns, and the work of the four exports.
//
// No exception leaves an entry point: an error is shown through the error
// handling the library has at that moment (the application object's handler
// once one is installed, a message box before) and the call returns, leaving
// the steps before the failed one done.
class Lifecycle {
public:
    // Creates the application object (and the Qt application when the host
    // has none) and runs the start-up. A start-up that fails is not shown
    // here, while the host is still loading the library: the next entry
    // point runs it again and shows its error.
    explicit Lifecycle(LibraryOptions options);
    // Releases what LibExit would, then the application object with the
    // screens it still owns.
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Attaches the database component to the host's connection, takes the
    // host's session parameters from the session table and selects the language.
    void DBSync(platform::db::ConnectionHandle handle) noexcept;
    // Creates the screen and shows it through AbreFormulario.
    void openScreen(LibraryScreen screen, bool modal) noexcept;
    // Frees the global objects in their order of creation; screens opened
    // without blocking stay with the application object. A second call does
    // nothing; an entry point called after it starts the library up again.
    void LibExit() noexcept;

    platform::ui::Application& application() { return *application_; }
    bool started() const { return started_; }

private:
    void startUp();
    void ensureStarted();

    LibraryOptions options_;
    std::unique_ptr<platform::ui::Application> application_;
    bool started_ = false;
};

}  // namespace library
