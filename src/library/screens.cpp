#include "library/screens.h"

#include <array>
#include <cstddef>

QPointer<QWidget> F_ParametrosTransportadora;
QPointer<QWidget> F_AfericaoTemperaturaVeicular;

namespace {

std::array<ScreenFactory, 2>& factories()
{
    static std::array<ScreenFactory, 2> list;
    return list;
}

std::size_t indexOf(LibraryScreen screen)
{
    return screen == LibraryScreen::ParametrosTransportadora ? 0 : 1;
}

}  // namespace

QPointer<QWidget>& screenReference(LibraryScreen screen)
{
    return screen == LibraryScreen::ParametrosTransportadora ? F_ParametrosTransportadora
                                                             : F_AfericaoTemperaturaVeicular;
}

QString screenCaption(LibraryScreen screen)
{
    return screen == LibraryScreen::ParametrosTransportadora ? QStringLiteral("Parâmetros de Transportes")
                                                             : QStringLiteral("Aferição Temperatura Veicular");
}

void setScreenFactory(LibraryScreen screen, ScreenFactory factory)
{
    factories()[indexOf(screen)] = std::move(factory);
}

const ScreenFactory& screenFactory(LibraryScreen screen)
{
    return factories()[indexOf(screen)];
}
