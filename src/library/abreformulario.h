#pragma once

#include <QDateTime>

#include <functional>

class QWidget;

// The clocks a screen's opening compares: the database server's and the
// local computer's. Tests put clocks of their own in.
struct Clocks {
    std::function<QDateTime()> server;
    std::function<QDateTime()> local;

    // DataHoraServidor and the computer's clock.
    static Clocks system();
};

// True when the server clock is more than 0.125 day (3 hours) ahead of or
// behind the local one; exactly 3 hours still agrees.
bool clockDiffers(const QDateTime& server, const QDateTime& local);

// Shows a screen an export has just created. Both clocks are read first,
// whatever the mode. Without blocking: the screen is shown and the call
// returns at once, with no clock check; the screen stays with its owner.
// Modally: when the clocks differ the user is warned and the screen is not
// shown, otherwise it runs until closed; in both cases it is freed. A
// screen that could not be shown because reading a clock failed is freed too.
void AbreFormulario(QWidget* screen, bool modal, const Clocks& clocks);

