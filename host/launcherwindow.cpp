/*
 * Builds the launcher and joins its controls to the session and the plug-in. Clicks and language
 * choices pass through reportFailure, which shows an exception as a message, while code that calls
 * openScreen or setLanguage directly gets the exception itself. The number in language_ ties
 * together the texts, the position in the combo box and the session rows. Closing the window ends
 * in one call of libExit.
 */
#include "launcherwindow.h"

#include "hostsession.h"
#include "plugin.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The host's own texts: Portuguese, Spanish, English.
struct Text {
    // The constants below are filled by position, so the order of these fields is the order of
    // their texts.
    const char* pt;
    const char* es;
    const char* en;

    // 2 picks Spanish and 3 English; 1 and any other number fall back to Portuguese. The literals
    // must be UTF-8.
    QString in(int language) const
    {
        return QString::fromUtf8(language == 2 ? es : language == 3 ? en : pt);
    }
};

constexpr Text kTitle{"ERP de demonstração", "ERP de demostración", "Demo ERP"};
constexpr Text kHeading{"Transportes e logística", "Transporte y logística", "Transport and logistics"};
constexpr Text kUser{"Usuário:", "Usuario:", "User:"};
constexpr Text kCompany{"Empresa:", "Empresa:", "Company:"};
constexpr Text kDatabase{"Banco de dados:", "Base de datos:", "Database:"};
constexpr Text kLanguage{"Idioma:", "Idioma:", "Language:"};
constexpr Text kModal{"Abrir as telas de forma modal", "Abrir las pantallas en modo modal", "Open the screens modally"};
constexpr Text kScreens{"Telas do módulo", "Pantallas del módulo", "Screens of the module"};

}  // namespace

// Only references to the session and the plug-in are kept, so both must outlive the window.
LauncherWindow::LauncherWindow(HostSession& session, const Plugin& plugin, int language, bool modal)
    : session_(session)
    , plugin_(plugin)
    , language_(language)
    , lblTitulo(new QLabel(this))
    , lblUsuarioTitulo(new QLabel(this))
    , lblEmpresaTitulo(new QLabel(this))
    , lblBancoTitulo(new QLabel(this))
    , lblUsuario(new QLabel(this))
    , lblEmpresa(new QLabel(this))
    , lblBanco(new QLabel(this))
    , lblIdioma(new QLabel(this))
    , cbxIdioma(new QComboBox(this))
    , chkModal(new QCheckBox(this))
    , grpTelas(new QGroupBox(this))
    , btnParametros(new QPushButton(QStringLiteral("Parâmetros de Transportes"), this))
    , btnAfericao(new QPushButton(QStringLiteral("Aferição Temperatura Veicular"), this))
{
    // Object names stay the same in every language, so they can identify a widget where its text
    // cannot.
    setObjectName(QStringLiteral("LauncherWindow"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    cbxIdioma->setObjectName(QStringLiteral("cbxIdioma"));
    chkModal->setObjectName(QStringLiteral("chkModal"));
    grpTelas->setObjectName(QStringLiteral("grpTelas"));
    btnParametros->setObjectName(QStringLiteral("btnParametros"));
    btnAfericao->setObjectName(QStringLiteral("btnAfericao"));

    QFont headingFont = lblTitulo->font();
    headingFont.setBold(true);
    // Scales the default size: 10 points become 14.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    lblTitulo->setFont(headingFont);
    // The position is the language number less one: 0 is language 1, Portuguese, and 2 is language
    // 3, English. A new language must keep to this order.
    cbxIdioma->addItems({QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")});
    // Done before the signal is connected, so showing the starting language does not write the
    // session rows or repeat dbSync.
    cbxIdioma->setCurrentIndex(language_ - 1);
    chkModal->setChecked(modal);
    for (QPushButton* button : {btnParametros, btnAfericao})
        button->setMinimumHeight(40);

    // Has no parent yet; addLayout below hands it to the window's layout.
    auto* details = new QFormLayout;
    details->addRow(lblUsuarioTitulo, lblUsuario);
    details->addRow(lblEmpresaTitulo, lblEmpresa);
    details->addRow(lblBancoTitulo, lblBanco);
    details->addRow(lblIdioma, cbxIdioma);
    auto* screens = new QVBoxLayout(grpTelas);
    screens->addWidget(btnParametros);
    screens->addWidget(btnAfericao);
    screens->addWidget(chkModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addLayout(details);
    layout->addWidget(grpTelas);
    layout->addStretch();

    connect(btnParametros, &QPushButton::clicked, this, [this] { reportFailure([this] { openScreen(Screen::Parametros); }); });
    connect(btnAfericao, &QPushButton::clicked, this, [this] { reportFailure([this] { openScreen(Screen::Afericao); }); });
    connect(cbxIdioma, &QComboBox::currentIndexChanged, this,
            [this](int index) { reportFailure([this, index] { setLanguage(index + 1); }); });
    // Fills the labels before the height is taken, as sizeHint() depends on their texts.
    retranslate();
    resize(460, sizeHint().height());
}

// Wraps what the signal handlers do, because an exception must not travel out of a handler into
// Qt's event loop.
template <class Action>
void LauncherWindow::reportFailure(Action action)
{
    // The ERP's own statements (session rows, screen rights) may fail; the
    // plug-in's calls never throw.
    try {
        action();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void LauncherWindow::openScreen(Screen screen)
{
    // Read at each call, so a change of the box applies from the next screen on.
    const bool modal = chkModal->isChecked();
    if (screen == Screen::Parametros) {
        // Must come before the plug-in's call, so that the rights are those of this screen. If it
        // throws, the screen is not opened.
        session_.setProgram(QStringLiteral("F_PARAMETROSTRANSPORTADORA"));
        plugin_.parametrosTransportadora(modal);
    } else {
        session_.setProgram(QStringLiteral("F_AFERICAOTEMPERATURAVEICULAR"));
        plugin_.afericaoTemperaturaVeicular(modal);
    }
}

void LauncherWindow::setLanguage(int language)
{
    // Also ends the recursion that setCurrentIndex below can start. A call with 3 while the
    // language is 1 moves the box to index 2, whose signal calls this method with 3 again;
    // language_ is already 3 by then, so the inner call returns here.
    if (language == language_)
        return;
    // Has to be assigned before the combo box is moved, or the inner call would not see the new
    // value.
    language_ = language;
    cbxIdioma->setCurrentIndex(language - 1);
    // The rows come before dbSync, which reads them.
    session_.writeSessionRows(language_);
    plugin_.dbSync(session_.handle());
    retranslate();
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    // The ERP's window goes last: the plug-in's screens close first, as no
    // screen works once LibExit has freed the library's database. A window
    // that will not close yet keeps the program, and the plug-in, open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped. When close() returns false the loop stops, and windows that
        // were already closed stay closed.
        if (window != this && window->isVisible() && !window->close()) {
            event->ignore();
            return;
        }
    }
    // A close event can arrive more than once. The flag is set before the call, so libExit runs at
    // most once.
    if (!released_) {
        released_ = true;
        plugin_.libExit();
    }
    event->accept();
}

// Sets every text that depends on language_, and the session's values with them, such as "3 - "
// before the name of company 3. The captions of the two screen buttons are fixed in the
// constructor and do not change here.
void LauncherWindow::retranslate()
{
    setWindowTitle(kTitle.in(language_));
    lblTitulo->setText(kHeading.in(language_));
    lblUsuarioTitulo->setText(kUser.in(language_));
    lblEmpresaTitulo->setText(kCompany.in(language_));
    lblBancoTitulo->setText(kDatabase.in(language_));
    lblUsuario->setText(session_.user() + QStringLiteral(" - ") + session_.userName());
    lblEmpresa->setText(QString::number(session_.company()) + QStringLiteral(" - ") + session_.companyName());
    lblBanco->setText(QDir::toNativeSeparators(session_.databaseFile()));
    lblIdioma->setText(kLanguage.in(language_));
    chkModal->setText(kModal.in(language_));
    grpTelas->setTitle(kScreens.in(language_));
}
