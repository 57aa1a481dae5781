#include "library/abreformulario.h"

#include "library/databaseroutines.h"

#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace {

// 0.125 day; compared in whole milliseconds, so exactly 3 hours is exact.
constexpr qint64 kToleranceMs = 3LL * 60 * 60 * 1000;

}  // namespace

Clocks Clocks::system()
{
    return {[] { return DataHoraServidor(); }, [] { return QDateTime::currentDateTime(); }};
}

bool clockDiffers(const QDateTime& server, const QDateTime& local)
{
    return std::llabs(local.msecsTo(server)) > kToleranceMs;
}

void AbreFormulario(QWidget* screen, bool modal, const Clocks& clocks)
{
    QPointer<QWidget> alive(screen);
    QDateTime server;
    QDateTime local;
    try {
        server = clocks.server();
        local = clocks.local();
    } catch (...) {
        delete alive.data();
        throw;
    }
    if (!modal) {
        screen->show();
        return;
    }
    // The screen of a modal call lives for this call only.
    struct Free {
        QPointer<QWidget>& screen;
        ~Free() { delete screen.data(); }
    } freeScreen{alive};
    if (clockDiffers(server, local)) {
        platform::ui::messageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                 platform::ui::MessageKind::Warning, platform::ui::Buttons::Ok);
        return;
    }
    platform::ui::showModal(*screen);
}
