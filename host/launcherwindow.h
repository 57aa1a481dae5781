#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class HostSession;
class Plugin;

// The ERP's window in the demo: the session's user and company, one button
// per screen of the plug-in, the modal choice and a language switch, which
// writes the session rows again and repeats DBSync, as the ERP does when its
// user changes language. Closing it closes the plug-in's screens, then
// calls LibExit.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    enum class Screen { Parametros, Afericao };

    LauncherWindow(HostSession& session, const Plugin& plugin, int language, bool modal);

    void openScreen(Screen screen);
    void setLanguage(int language);
    int language() const { return language_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslate();
    template <class Action>
    void reportFailure(Action action);

    HostSession& session_;
    const Plugin& plugin_;
    int language_;
    bool released_ = false;
    QLabel* lblTitulo;
    QLabel* lblUsuarioTitulo;
    QLabel* lblEmpresaTitulo;
    QLabel* lblBancoTitulo;
    QLabel* lblUsuario;
    QLabel* lblEmpresa;
    QLabel* lblBanco;
    QLabel* lblIdioma;
    QComboBox* cbxIdioma;
    QCheckBox* chkModal;
    QGroupBox* grpTelas;
    QPushButton* btnParametros;
    QPushButton* btnAfericao;
};
