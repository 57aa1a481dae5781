#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;

namespace platform::ui {
class PopupMenu;
class SpeedButton;
} // namespace platform::ui

// The error dialog: every exception no code catches ends here. Translate
// asks the database for the message the user is to see and keeps the
// exception's own text as the technical message, which the user can copy.
// An error of the on-line accounting posting (its text holds "CTB_ONLINE")
// lists the inconsistencies the database recorded instead.
class TF_Erro : public QDialog {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QFrame* Image1; // the background, covering the whole dialog
    QLabel* Image2; // the icon
    QPlainTextEdit* Memo1;
    platform::ui::SpeedButton* SpeedButton1;
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The text of the last exception handled on the ordinary path.
    QString sMensagemTecnica;

    // The application object's handler of uncaught exceptions. Errors of the
    // accounting path reach the caller; the ordinary path never fails: when
    // the message cannot be asked for, the exception's own text is shown.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The text "Copiar informações técnicas" puts on the clipboard.
    QString technicalInformation() const;

private:
    void showMessage(const QString& text);
    void showInconsistencies();
};
