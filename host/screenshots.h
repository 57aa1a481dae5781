#pragma once

#include <QString>

class LauncherWindow;

// The headless run that shows the product works: the launcher, then each
// screen opened from it, every window that appears written to the folder
// as a PNG file (launcher.png, parametros-1.png, ...). Modal windows are
// written and closed as they appear. On the gauging list the change and
// print buttons are pressed, which writes its detail form and the first
// page of its certificate too. Returns false when a file could not be
// written.
bool writeScreenshots(LauncherWindow& launcher, const QString& folder);
