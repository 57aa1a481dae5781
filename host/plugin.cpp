/*
 * Loads the plug-in and looks up its four entry points at once, so a missing one fails in the
 * constructor rather than at a later call.
 */
#include "plugin.h"

#include <stdexcept>

Plugin::Plugin(const QString& path)
    : library_(path)
{
    if (!library_.load())
        throw std::runtime_error(qPrintable(library_.errorString()));
    dbSync_ = resolve<DBSyncFunction>("DBSync");
    parametros_ = resolve<ScreenFunction>("Ex_F_ParametrosTransportadora");
    afericao_ = resolve<ScreenFunction>("Ex_F_AfericaoTemperaturaVeicular");
    libExit_ = resolve<LibExitFunction>("LibExit");
}

template <class Function>
Function Plugin::resolve(const char* name)
{
    const QFunctionPointer function = library_.resolve(name);
    if (!function)
        throw std::runtime_error(qPrintable(library_.errorString()));
    // The lookup goes by name alone, so Function must match the exported signature exactly;
    // nothing checks it.
    return reinterpret_cast<Function>(function);
}
