/*
 * Fills the list's filter boxes and calls the list's own handlers in the order the filter needs:
 * values first, then the type's name, then the search, then the window.
 */
#include "transport/taxtables/abretabelaimpostos.h"

#include "transport/taxtables/tabelaimpostos.h"

#include "library/databaseroutines.h"
#include "platform/ui/modal.h"
#include "platform/ui/numedit.h"

#include <QLineEdit>

namespace transport {

void AbreTabelaImpostos(TF_TabelaImpostos& F_TabelaImpostos, qint64 tipoImposto)
{
    F_TabelaImpostos.edtImposto->setValue(static_cast<double>(tipoImposto));
    const QString ano = QString::number(DataHoraServidor().date().year());
    F_TabelaImpostos.edtDataInicial->setText(QStringLiteral("01/") + ano);
    F_TabelaImpostos.edtDataFinal->setText(QStringLiteral("12/") + ano);
    // Refreshes the name by hand, as the box is filled without anyone leaving it.
    F_TabelaImpostos.edtImpostoExit(F_TabelaImpostos.edtImposto);
    F_TabelaImpostos.B_LocalizaClick();
    platform::ui::showModal(F_TabelaImpostos);
}

} // namespace transport
