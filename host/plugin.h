#pragma once

#include "exports.h"

#include <QLibrary>
#include <QString>

// The plug-in, loaded at run time as the ERP loads it, with its four entry points.
class Plugin {
public:
    // Throws with the loader's message when the library or an entry point is missing.
    explicit Plugin(const QString& path);

    void dbSync(void* handle) const { dbSync_(0, handle, 0); }
    void parametrosTransportadora(bool modal) const { parametros_(0, modal ? 1 : 0); }
    void afericaoTemperaturaVeicular(bool modal) const { afericao_(0, modal ? 1 : 0); }
    void libExit() const { libExit_(); }

private:
    template <class Function>
    Function resolve(const char* name);

    QLibrary library_;
    DBSyncFunction dbSync_;
    ScreenFunction parametros_;
    ScreenFunction afericao_;
    LibExitFunction libExit_;
};
