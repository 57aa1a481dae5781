#include "gauging/screens.h"

#include "gauging/afericaotemperaturaveicular.h"

#include "library/screens.h"

#include "platform/ui/application.h"

namespace gauging {

void installScreens()
{
    setScreenFactory(LibraryScreen::AfericaoTemperaturaVeicular,
                     [](platform::ui::Application& owner, QPointer<QWidget>& reference) -> QWidget* {
                         auto* screen = owner.createForm<TF_AfericaoTemperaturaVeicular>();
                         // Set before the screen's creation step, which runs when it is first shown.
                         reference = screen;
                         return screen;
                     });
}

} // namespace gauging
