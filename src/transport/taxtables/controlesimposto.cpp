/*
 * Holds the small input helpers of the tax table forms: the month/year box, the F3 shortcut and
 * the checks on typed text. recusa reports and throws, so nothing after it runs, while
 * numeroDigitadoInvalido only returns its message and leaves the decision to the caller.
 */
#include "transport/taxtables/controlesimposto.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace transport {

namespace {

// Lives with the button: gone with it, it stops watching the edit.
class TeclaF3 : public QObject {
public:
    TeclaF3(QWidget* edit, QAbstractButton& botao)
        : QObject(&botao)
        , botao_(botao)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3)
            return false;
        if (botao_.isEnabled())
            botao_.click();
        // F3 is consumed even when the button is disabled, so the edit does not see it.
        return true;
    }

private:
    QAbstractButton& botao_;
};

} // namespace

QLineEdit* criaEditMesAno(const QString& nome, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    // In a Qt mask 0 is an optional digit and 9 a required one, yet text() can still return a
    // partial entry, so the text has to go through leCompetencia.
    edit->setInputMask(QStringLiteral("00/9999;_"));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    return edit;
}

void ligaTeclaF3(QWidget* edit, QAbstractButton* botao)
{
    new TeclaF3(edit, *botao);
}

bool mesAnoVazio(const QString& texto)
{
    // Looks for digits because the mask's slash stays in the text: "/" is empty, "3/" is not.
    for (const QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

void recusa(const QString& mensagem, QWidget* foco)
{
    platform::ui::messageBox(mensagem, platform::ui::MessageKind::Warning, platform::ui::Buttons::Ok);
    if (foco && foco->isEnabled() && foco->isVisible() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus();
    throw platform::ui::SilentAbort();
}

std::optional<QString> numeroDigitadoInvalido(const platform::ui::TDBEdit& caixa, const QString& rotulo,
                                              const QString& modelo)
{
    const platform::db::Field* campo = caixa.field();
    // Only text typed by the user is checked; an untouched or unbound edit passes.
    if (!caixa.modified() || !campo)
        return std::nullopt;
    try {
        platform::db::convertToFieldType(caixa.text(), campo->dataType());
    } catch (const platform::db::DatabaseError&) {
        // The two-argument arg replaces both markers in one pass, so a "%2" typed by the user is
        // shown as typed.
        return modelo.arg(rotulo, caixa.text());
    }
    return std::nullopt;
}

QString mensagemMesAnoInvalido(const QString& modelo, const QString& oque, const QString& texto)
{
    return modelo.arg(oque, texto);
}

} // namespace transport
