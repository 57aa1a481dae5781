#pragma once

#include <QString>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace platform::ui {
class TDBEdit;
}

namespace transport {

// A month/year box (the mask 99/0000 with "_" for blanks): two digits, the
// slash kept, four digits. Its text is what was typed, blanks left out.
QLineEdit* criaEditMesAno(const QString& nome, QWidget* parent);

// F3 in a code field clicks its lookup button.
void ligaTeclaF3(QWidget* edit, QAbstractButton* botao);

// Whether a month/year box holds nothing typed (only its slash).
bool mesAnoVazio(const QString& texto);

// A check that failed: the message as a warning with an OK button, the
// focus back to the faulty control when it can take it, and the silent
// abort that stops what was under way.
[[noreturn]] void recusa(const QString& mensagem, QWidget* foco);

// The message for a text typed into a data-aware edit that its numeric
// column cannot take ("O valor de "Alíquota" não é um número: "abc"!"),
// `rotulo` naming the edit, `modelo` the message with "%1" for the name and
// "%2" for the text; nothing when the edit holds no such typing.
std::optional<QString> numeroDigitadoInvalido(
    const platform::ui::TDBEdit& caixa, const QString& rotulo,
    const QString& modelo = QStringLiteral("O valor de \"%1\" não é um número: \"%2\"!"));

// The message of a month/year that is not one: `modelo` the form's text
// with "%1" for what (`oque`: "Competência inválida") and "%2" for what the
// box holds (`texto`).
QString mensagemMesAnoInvalido(const QString& modelo, const QString& oque, const QString& texto);

} // namespace transport
