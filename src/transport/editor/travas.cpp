/*
 * Locks or unlocks one editor control through the read-only switch its class offers and recolours
 * it to match; a null control is ignored.
 */
#include "transport/editor/travas.h"

#include "platform/ui/dblookupcombobox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace transport {

void travaControle(QWidget* controle, bool travado)
{
    if (!controle)
        return;
    if (auto* edicao = qobject_cast<QLineEdit*>(controle))
        edicao->setReadOnly(travado);
    else if (auto* combo = qobject_cast<platform::ui::TDBLookupComboBox*>(controle))
        combo->setReadOnly(travado);
    else if (auto* numero = qobject_cast<QAbstractSpinBox*>(controle))
        numero->setReadOnly(travado);
    else if (auto* texto = qobject_cast<QPlainTextEdit*>(controle))
        texto->setReadOnly(travado);
    else
        controle->setEnabled(!travado);
    // The colours come from the application palette, not from the control's own, which an earlier
    // call has already overwritten; that is how unlocking gets the window colour back.
    const QPalette sistema = QApplication::palette();
    const QColor cor = sistema.color(travado ? QPalette::Button : QPalette::Base);
    QPalette cores = controle->palette();
    cores.setColor(QPalette::Base, cor);
    cores.setColor(QPalette::Button, cor);
    controle->setPalette(cores);
}

}  // namespace transport
