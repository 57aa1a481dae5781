#pragma once

namespace gauging {

// Makes Ex_F_AfericaoTemperaturaVeicular open the gauging list: installs its
// factory with the library's screens. Called once from the library's start-up.
void installScreens();

} // namespace gauging
