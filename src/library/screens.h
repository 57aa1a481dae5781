#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform::ui {
class Application;
}

// The two screens the host opens through the exports.
enum class LibraryScreen { ParametrosTransportadora, AfericaoTemperaturaVeicular };

// The last screen each export created: overwritten by every call and never
// cleared by the library; the screen's sub-forms reach it while it is alive.
extern QPointer<QWidget> F_ParametrosTransportadora;
extern QPointer<QWidget> F_AfericaoTemperaturaVeicular;

QPointer<QWidget>& screenReference(LibraryScreen screen);
// The screen's window caption, in Portuguese.
QString screenCaption(LibraryScreen screen);

// How an export makes its screen: create it with the application object as
// its owner, store it in `reference` before the screen's creation step runs
// (its creation step may create sub-forms that reach it there) and return it.
using ScreenFactory = std::function<QWidget*(platform::ui::Application& owner, QPointer<QWidget>& reference)>;

// Each screen's module installs its factory; a screen without one is not
// part of this build, and its export says so instead of opening it.
void setScreenFactory(LibraryScreen screen, ScreenFactory factory);
const ScreenFactory& screenFactory(LibraryScreen screen);
