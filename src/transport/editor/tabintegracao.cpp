/*
 * Lets the user enter the FTP settings of the integration and try them out. constroiConteudo binds
 * the controls to data sources of the list behind the editor, so the values live in its records
 * and not here; reabreListas fills the encryption choices and aplicaTravas sets the lock of the
 * port edit. The connection test checks the edits, stores what was typed and then logs in with
 * values read from the record. It therefore saves as a side effect, even when the connection
 * fails. Missing input ends it through ui::SilentAbort after a message.
 */
#include "transport/editor/tabintegracao.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabintegracao_ftp.h"
#include "transport/parametrostransportadora.h"

#include "library/databasealias.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/net/ftpclient.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;
namespace net = platform::net;

namespace {

// Shown alone when connect returns without a connection, and as the first line above the reason
// when it throws.
const QString kErro = QStringLiteral("Teste de Conexão realizado com erro!.");


}  // namespace

AbaIntegracao::AbaIntegracao(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "TbS_Integracao", "Integração")
    , Q_Encriptacao(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_Encriptacao(std::make_unique<db::DataSource>(Q_Encriptacao.get()))
{
    // Two fixed rows taken from dual, so no table of choices is needed. CODIGO is what the record
    // stores, and SpeedButton1Click compares it with TI, so changing that code here means changing
    // it there.
    Q_Encriptacao->setSql({
        QStringLiteral("select 'TI' CODIGO, 'TLS/SSL Implícito' DESCRICAO from dual"),
        QStringLiteral("union all"),
        QStringLiteral("select 'TE' CODIGO, 'TLS/SSL Explícito' DESCRICAO from dual"),
    });
}

// Members are destroyed before the QWidget base deletes its children, so without this the combo
// box would still point to a DS_Encriptacao already gone.
AbaIntegracao::~AbaIntegracao()
{
    // The controls go before the list they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AbaIntegracao::constroiConteudo()
{
    TF_ParametrosTransportadora& lista = editor().lista();
    db::DataSource* integracao = lista.DS_MainTable2.get();
    auto* alianca = new QGroupBox(QStringLiteral("Aliança"), this);
    alianca->setObjectName(QStringLiteral("gbAlianca"));
    auto edicao = [integracao](const char* nome, const char* coluna, QWidget* pai) {
        auto* e = new ui::TDBEdit(QString::fromLatin1(nome), pai);
        e->setDataSource(integracao);
        e->setDataField(QString::fromLatin1(coluna));
        return e;
    };
    DBE_Endereco = edicao("DBE_Endereco", "ENDERECO_FTP_INTEGRACAO", alianca);
    DBE_Usuario = edicao("DBE_Usuario", "USUARIO_FTP_INTEGRACAO", alianca);
    DBE_Senha = edicao("DBE_Senha", "SENHA_FTP_INTEGRACAO", alianca);
    DBE_Senha->setEchoMode(QLineEdit::Password);
    DBCkB_PortaPadrao = new ui::TDBCheckBox(QStringLiteral("DBCkB_PortaPadrao"), QStringLiteral("Porta Padrão"), alianca);
    DBCkB_PortaPadrao->setDataSource(lista.DS_MainTable.get());
    DBCkB_PortaPadrao->setDataField(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP"));
    // Ticked: the standard port (0); unticked: the port typed beside it (1).
    DBCkB_PortaPadrao->setValueChecked(QStringLiteral("0"));
    DBCkB_PortaPadrao->setValueUnchecked(QStringLiteral("1"));
    DBE_PortaPadrao = edicao("DBE_PortaPadrao", "PORTA_PADRAO_FTP_INTEGRACAO", alianca);
    DBE_PortaPadrao->setMaxLength(6);
    DBLookupComboBox2 = new ui::TDBLookupComboBox(QStringLiteral("DBLookupComboBox2"), alianca);
    DBLookupComboBox2->setDataSource(integracao);
    DBLookupComboBox2->setDataField(QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO"));
    // The list shows DESCRICAO and the record receives CODIGO: choosing TLS/SSL Implícito stores
    // TI. There are no choices until reabreListas opens the query.
    DBLookupComboBox2->setListSource(DS_Encriptacao.get());
    DBLookupComboBox2->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox2->setListField(QStringLiteral("DESCRICAO"));

    auto* pastas = new QGroupBox(QStringLiteral("Pastas Padrão"), alianca);
    pastas->setObjectName(QStringLiteral("gbPastasPadrao"));
    DBE_ReceberPasta = edicao("DBE_ReceberPasta", "PASTA_RECEBER_FTP_INTEGRACAO", pastas);
    DBE_EnviarPasta = edicao("DBE_EnviarPasta", "PASTA_ENVIAR_FTP_INTEGRACAO", pastas);
    auto* camposPastas = new QFormLayout(pastas);
    camposPastas->addRow(QStringLiteral("Receber da Pasta"), DBE_ReceberPasta);
    camposPastas->addRow(QStringLiteral("Enviar para a Pasta"), DBE_EnviarPasta);

    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Testar Conexão"), {}, alianca);

    auto* porta = new QHBoxLayout;
    porta->addWidget(DBCkB_PortaPadrao);
    porta->addWidget(DBE_PortaPadrao);
    porta->addStretch(1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Endereço FTP"), DBE_Endereco);
    campos->addRow(QStringLiteral("Usuário"), DBE_Usuario);
    campos->addRow(QStringLiteral("Senha"), DBE_Senha);
    campos->addRow(QString(), porta);
    campos->addRow(QStringLiteral("Encriptação"), DBLookupComboBox2);
    auto* quadro = new QVBoxLayout(alianca);
    quadro->addLayout(campos);
    quadro->addWidget(pastas);
    quadro->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    layout()->addWidget(alianca);
    // The cast is unchecked, so the page's layout has to be a QVBoxLayout. The stretch keeps the
    // box at the top.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);

    // clicked comes from the user's action and not from setChecked, so a box changed by code does
    // not pass through this handler.
    ui::connectGuarded(DBCkB_PortaPadrao, &QAbstractButton::clicked, this, &AbaIntegracao::DBCkB_PortaPadraoClick);
    ui::connectGuarded(SpeedButton1, &QAbstractButton::clicked, this, &AbaIntegracao::SpeedButton1Click);
}

void AbaIntegracao::reabreListas(double)
{
    Q_Encriptacao->close();
    Q_Encriptacao->open();
}

void AbaIntegracao::aplicaTravas()
{
    const db::Query& integracao = *editor().lista().MainTable2;
    // With no open data set there is no field to read, and the port edit stays as it is.
    if (!integracao.active())
        return;
    travaPorta(integracao.fieldByName(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")).asFloat() == 0);
}

void AbaIntegracao::DBCkB_PortaPadraoClick()
{
    travaPorta(DBCkB_PortaPadrao->isChecked());
}

void AbaIntegracao::travaPorta(bool portaPadrao)
{
    if (!DBE_PortaPadrao)
        return;
    DBE_PortaPadrao->setEnabled(!portaPadrao);
    QPalette cores = DBE_PortaPadrao->palette();
    // The colour is taken from the application's palette each time, not from the edit, so
    // unlocking brings back the normal background after any number of changes.
    cores.setColor(QPalette::Base, QApplication::palette().color(portaPadrao ? QPalette::Mid : QPalette::Base));
    DBE_PortaPadrao->setPalette(cores);
}

void AbaIntegracao::exigeTexto(ui::TDBEdit* edicao, const QString& mensagem)
{
    // Blanks alone count as empty. The throw leaves the caller too, so the first missing value
    // stops the test before anything is stored.
    if (!edicao->text().trimmed().isEmpty())
        return;
    ui::messageBox(mensagem, ui::MessageKind::Information, ui::Buttons::Ok);
    edicao->setFocus(Qt::OtherFocusReason);
    throw ui::SilentAbort();
}

void AbaIntegracao::SpeedButton1Click()
{
    exigeTexto(DBE_Endereco, QStringLiteral("Favor informar o Endereço FTP para realizar o teste de conexão."));
    exigeTexto(DBE_Usuario, QStringLiteral("Favor informar o Usuário FTP para realizar o teste de conexão."));
    exigeTexto(DBE_Senha, QStringLiteral("Favor informar a Senha FTP para realizar o teste de conexão."));

    // The typing of the focused edit reaches its column before it is stored.
    if (QWidget* focado = QApplication::focusWidget(); focado && isAncestorOf(focado))
        if (auto* edicao = qobject_cast<ui::TDBEdit*>(focado))
            edicao->updateData();
    TF_ParametroTransportadoraDetalhe& e = editor();
    // Storing comes first because the login below is built from the columns, not from the edits.
    // The main record is saved only if it was being edited, and edit() then puts it back in that
    // state so that the user can go on typing.
    e.gravaIntegracao();
    db::Query& registro = *e.lista().MainTable;
    if (registro.isEditing()) {
        e.Grava();
        registro.edit();
    }

    net::FtpClient cliente;  // closed on every way out
    const db::Query& integracao = *e.lista().MainTable2;
    const auto coluna = [&integracao](const char* nome) -> const db::Field& {
        return integracao.fieldByName(QString::fromLatin1(nome));
    };
    // The second argument is true when the box is unticked, that is, when the typed port is to be
    // used. No result leads to the request for a port; by then the record has already been stored.
    const std::optional<DestinoFtp> destino =
        destinoFtp(coluna("ENDERECO_FTP_INTEGRACAO").asString(), !DBCkB_PortaPadrao->isChecked(),
                   coluna("PORTA_PADRAO_FTP_INTEGRACAO").asString());
    if (!destino) {
        ui::messageBox(QStringLiteral("Favor informar a Porta Padrão"), ui::MessageKind::Information, ui::Buttons::Ok);
        throw ui::SilentAbort();
    }
    const ConfiguracaoFtp configuracao = configuracaoFtp();
    net::FtpLogin login;
    login.host = destino->host;
    login.port = destino->porta;
    login.user = coluna("USUARIO_FTP_INTEGRACAO").asString();
    login.password = coluna("SENHA_FTP_INTEGRACAO").asString();
    // Anything other than TI, an empty column included, selects explicit TLS.
    login.tls = coluna("ENCRIPTACAO_FTP_INTEGRACAO").asString() == QStringLiteral("TI") ? net::FtpTls::Implicit
                                                                                          : net::FtpTls::Explicit;
    login.extraCaFile = configuracao.arquivoAutoridade;
    login.timeout = configuracao.tempoLimite;
    try {
        {
            // The inner block ends the wait cursor before a message box appears; if connect
            // throws, unwinding does the same before the handler runs.
            const ui::WaitCursor espera(ui::WaitCursorKind::HourGlass);
            cliente.connect(login);
        }
        if (cliente.connected())
            ui::messageBox(QStringLiteral("Teste de Conexão realizado com sucesso!."), ui::MessageKind::Information,
                           ui::Buttons::Ok);
        else
            ui::messageBox(kErro, ui::MessageKind::Error, ui::Buttons::Ok);
    } catch (const std::exception& erro) {
        // The attempt may have stopped halfway, so the client is disconnected before the box waits
        // for the user.
        cliente.disconnect();
        ui::messageBox(kErro + QLatin1Char('\r') + QString::fromUtf8(erro.what()), ui::MessageKind::Error, ui::Buttons::No);
    }
}

}  // namespace transport
