// The "Integração" tab: the port rule and the FTP connection test, against a
// real FTP server over TLS that each test starts on the loopback address
// with a certificate of the tests' own authority (given to the screen as the
// partner's authority through KORVA_FTP_CA_FILE).
#include "abasfixture.h"
#include "ftpsserver.h"

#include "transport/editor/tabintegracao.h"
#include "transport/editor/tabintegracao_ftp.h"

#include "platform/db/databaseerror.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>

#include <optional>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using nettest::FtpsServer;
using transport::AbaIntegracao;

const char* const kSucesso = "Teste de Conexão realizado com sucesso!.";
const char* const kErro = "Teste de Conexão realizado com erro!.";

// Where the test connects, from the stored address and port.
TEST(DestinoFtp, TheAddressAndTheOwnPortGiveTheHostAndPort)
{
    const struct {
        const char* endereco;
        bool portaPropria;
        const char* porta;
        const char* host;  // null: the own port is missing
        int numero;
    } casos[] = {
        {"ftp://ftp.alianca.com.br:2121", false, "", "ftp.alianca.com.br", 2121},
        {"FTP://ftp.alianca.com.br", false, "", "ftp.alianca.com.br", 21},
        {"ftp.alianca.com.br:0", false, "", "ftp.alianca.com.br", 21},
        {"ftp.alianca.com.br:", false, "", "ftp.alianca.com.br", 21},
        {"fTp://ftp://host", false, "", "host", 21},
        {"host:2121", true, "990", "host", 990},
        {"host", true, " 990 ", "host", 990},
        {"host:2121", true, "  ", nullptr, 0},
    };
    for (const auto& c : casos) {
        const std::optional<transport::DestinoFtp> destino =
            transport::destinoFtp(QString::fromLatin1(c.endereco), c.portaPropria, QString::fromLatin1(c.porta));
        if (!c.host) {
            EXPECT_FALSE(destino) << c.endereco;
            continue;
        }
        ASSERT_TRUE(destino) << c.endereco;
        EXPECT_EQ(destino->host, QString::fromLatin1(c.host)) << c.endereco;
        EXPECT_EQ(destino->porta, c.numero) << c.endereco;
    }
    EXPECT_THROW(transport::destinoFtp(QStringLiteral("host:abc"), false, {}), db::DatabaseError);
}

struct Caixa {
    ui::MessageKind tipo;
    QString texto;
    ui::ButtonSet botoes;
};

class Integracao : public AbasFixture {
protected:
    void SetUp() override
    {
        AbasFixture::SetUp();
        qputenv("KORVA_FTP_CA_FILE", nettest::TestCertificates::shared().caFile().toLocal8Bit());
        qputenv("KORVA_FTP_TIMEOUT", "10");
    }
    void TearDown() override
    {
        qunsetenv("KORVA_FTP_CA_FILE");
        qunsetenv("KORVA_FTP_TIMEOUT");
        AbasFixture::TearDown();
    }

    struct Conexao {
        QString endereco;
        QString usuario = QStringLiteral("integracao");
        QString senha = QStringLiteral("segredo-de-teste");
        bool portaPadrao = true;
        QString porta;
        const char* encriptacao = "TLS/SSL Explícito";
    };

    // Types the connection into the tab of company 2 (which has none) and
    // presses "Testar Conexão"; returns the message boxes it showed.
    std::vector<Caixa> testa(const Conexao& conexao)
    {
        std::vector<Caixa> mostradas;
        ui::ScopedMessageBoxHook ganchoDoTeste([&](ui::MessageKind tipo, const QString& texto, ui::ButtonSet botoes) {
            mostradas.push_back({tipo, texto, botoes});
            // Questions (leaving with changes) are answered No.
            return botoes == ui::Buttons::Ok ? static_cast<int>(ui::mrOk) : static_cast<int>(ui::mrNo);
        });
        alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
            mostraAba(editor.pgcParametros, editor.TbS_Integracao);
            AbaIntegracao& aba = *editor.TbS_Integracao;
            digita(aba.DBE_Endereco, conexao.endereco);
            digita(aba.DBE_Usuario, conexao.usuario);
            digita(aba.DBE_Senha, conexao.senha);
            if (aba.DBCkB_PortaPadrao->isChecked() != conexao.portaPadrao)
                aba.DBCkB_PortaPadrao->click();
            EXPECT_EQ(aba.DBE_PortaPadrao->isEnabled(), !conexao.portaPadrao);
            if (!conexao.portaPadrao)
                digita(aba.DBE_PortaPadrao, conexao.porta);
            const int encriptacao = aba.DBLookupComboBox2->findText(QString::fromUtf8(conexao.encriptacao));
            EXPECT_GE(encriptacao, 0);
            aba.DBLookupComboBox2->setCurrentIndex(encriptacao);
            emit aba.DBLookupComboBox2->activated(encriptacao);
            aba.SpeedButton1->click();
            editor.B_Sair->click();
        });
        return mostradas;
    }
};

// Success over implicit and explicit TLS, whatever way the port is given;
// what was typed is stored before the test connects.
TEST_F(Integracao, TheTestLogsInOverImplicitAndExplicitTls)
{
    const struct {
        const char* caso;
        bool implicito;
        const char* endereco;  // %1: the server's port
        bool portaPadrao;
        bool portaPropria;     // the server's port typed as the own port
    } casos[] = {
        {"implicit, port in the address", true, "ftp://127.0.0.1:%1", true, false},
        {"explicit, own port", false, "127.0.0.1", false, true},
        {"explicit, own port overrides the address", false, "FTP://127.0.0.1:1", false, true},
    };
    for (const auto& c : casos) {
        FtpsServer::Options opcoes;
        opcoes.implicit = c.implicito;
        FtpsServer servidor(opcoes);
        Conexao conexao;
        conexao.endereco = QString::fromLatin1(c.endereco).arg(servidor.port());
        conexao.portaPadrao = c.portaPadrao;
        conexao.porta = c.portaPropria ? QString::number(servidor.port()) : QString();
        conexao.encriptacao = c.implicito ? "TLS/SSL Implícito" : "TLS/SSL Explícito";
        const std::vector<Caixa> caixasDoTeste = testa(conexao);
        ASSERT_EQ(caixasDoTeste.size(), 1u) << c.caso;
        EXPECT_EQ(caixasDoTeste[0].texto, QString::fromUtf8(kSucesso)) << c.caso;
        EXPECT_EQ(caixasDoTeste[0].tipo, ui::MessageKind::Information) << c.caso;
        EXPECT_EQ(armazenado(2, "ENDERECO_FTP_INTEGRACAO").toString(), conexao.endereco) << c.caso;
        EXPECT_EQ(armazenado(2, "ENCRIPTACAO_FTP_INTEGRACAO").toString(), c.implicito ? "TI" : "TE") << c.caso;
        EXPECT_EQ(armazenado(2, "UTILIZA_PORTA_PADRAO_FTP").toInt(), c.portaPadrao ? 0 : 1) << c.caso;
        EXPECT_EQ(servidor.commands().last(), QStringLiteral("QUIT")) << c.caso;
    }
}

// Each failure to log in: the error message with the client's reason, with
// only the No button; the password never in it; the values stay stored.
TEST_F(Integracao, AFailedLoginShowsTheErrorWithItsReason)
{
    const struct {
        const char* caso;
        const char* certificado;  // null: a port that never answers
        const char* senha;
        const char* motivo;
    } casos[] = {
        {"wrong password", "valido", "senha-errada", "refused the login"},
        {"self-signed certificate", "autoassinado", "segredo-de-teste", "secure connection"},
        {"expired certificate", "expirado", "segredo-de-teste", "secure connection"},
        {"certificate of another host", "outrohost", "segredo-de-teste", "secure connection"},
        {"server that never answers", nullptr, "segredo-de-teste", "did not answer within 1 s"},
    };
    for (const auto& c : casos) {
        std::optional<FtpsServer> servidor;
        std::optional<nettest::SilentPort> mudo;
        int porta = 0;
        if (c.certificado) {
            FtpsServer::Options opcoes;
            opcoes.certificate = QString::fromLatin1(c.certificado);
            porta = servidor.emplace(opcoes).port();
        } else {
            qputenv("KORVA_FTP_TIMEOUT", "1");
            porta = mudo.emplace().port();
        }
        Conexao conexao;
        conexao.endereco = QStringLiteral("127.0.0.1:%1").arg(porta);
        conexao.senha = QString::fromLatin1(c.senha);
        const std::vector<Caixa> caixasDoTeste = testa(conexao);
        ASSERT_EQ(caixasDoTeste.size(), 1u) << c.caso;
        const Caixa& erro = caixasDoTeste[0];
        EXPECT_TRUE(erro.texto.startsWith(QString::fromUtf8(kErro) + QLatin1Char('\r'))) << erro.texto.toStdString();
        EXPECT_TRUE(erro.texto.contains(QString::fromLatin1(c.motivo))) << erro.texto.toStdString();
        EXPECT_FALSE(erro.texto.contains(conexao.senha)) << c.caso;
        EXPECT_EQ(erro.tipo, ui::MessageKind::Error) << c.caso;
        EXPECT_EQ(erro.botoes, ui::Buttons::No) << c.caso;
        EXPECT_EQ(armazenado(2, "SENHA_FTP_INTEGRACAO").toString(), conexao.senha) << c.caso;
    }
}

// What is missing ends the test with its message, before anything is stored
// or any connection is tried; a port that is no number with the conversion
// error of the error dialog.
TEST_F(Integracao, MissingValuesEndTheTestWithTheirMessage)
{
    const struct {
        const char* caso;
        const char* endereco;
        const char* usuario;
        const char* senha;
        bool portaPadrao;
        const char* mensagem;
        bool guardado;  // the values are stored before the message
    } casos[] = {
        {"no address", "  ", "u", "p", true, "Favor informar o Endereço FTP para realizar o teste de conexão.", false},
        {"no user", "127.0.0.1", " ", "p", true, "Favor informar o Usuário FTP para realizar o teste de conexão.", false},
        {"no password", "127.0.0.1", "u", "", true, "Favor informar a Senha FTP para realizar o teste de conexão.", false},
        // The record's save before the test already asks for the own port;
        // the integration columns are stored by then.
        {"no own port", "127.0.0.1", "u", "p", false,
         "Atenção! Foi Marcado que Não Utiliza a Porta Padrão, mas não foi informado a Porta de Comunicação. Por "
         "favor verifique ",
         true},
    };
    for (const auto& c : casos) {
        Conexao conexao;
        conexao.endereco = QString::fromLatin1(c.endereco);
        conexao.usuario = QString::fromLatin1(c.usuario);
        conexao.senha = QString::fromLatin1(c.senha);
        conexao.portaPadrao = c.portaPadrao;
        const std::vector<Caixa> caixasDoTeste = testa(conexao);
        ASSERT_GE(caixasDoTeste.size(), 1u) << c.caso;
        EXPECT_EQ(caixasDoTeste[0].texto, QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(caixasDoTeste[0].tipo, c.guardado ? ui::MessageKind::Error : ui::MessageKind::Information) << c.caso;
        EXPECT_EQ(armazenado(2, "USUARIO_FTP_INTEGRACAO").toString() == conexao.usuario, c.guardado) << c.caso;
    }

    Conexao conexao;
    conexao.endereco = QStringLiteral("127.0.0.1:abc");
    const std::vector<Caixa> caixasDoTeste = testa(conexao);
    EXPECT_TRUE(caixasDoTeste.empty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.contains(QStringLiteral("'abc' não é um número inteiro válido")))
        << recorder.boxes[0].text.toStdString();
}

// The own port is typed only while "Porta Padrão" is unticked, from the
// stored flag at the showing and from the box as it is clicked.
TEST_F(Integracao, ThePortEditFollowsPortaPadrao)
{
    const struct {
        int empresa;
        bool habilitada;
    } casos[] = {{1, false}, {3, true}};
    for (const auto& c : casos) {
        alteraEmpresa(*lista, c.empresa, [&](TF_ParametroTransportadoraDetalhe& editor) {
            mostraAba(editor.pgcParametros, editor.TbS_Integracao);
            AbaIntegracao& aba = *editor.TbS_Integracao;
            EXPECT_EQ(aba.DBE_PortaPadrao->isEnabled(), c.habilitada) << c.empresa;
            EXPECT_EQ(aba.DBCkB_PortaPadrao->isChecked(), !c.habilitada) << c.empresa;
            EXPECT_EQ(aba.DBE_Senha->echoMode(), QLineEdit::Password);
            aba.DBCkB_PortaPadrao->click();
            EXPECT_EQ(aba.DBE_PortaPadrao->isEnabled(), !c.habilitada) << c.empresa;
            EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("UTILIZA_PORTA_PADRAO_FTP")).asInteger(),
                      c.habilitada ? 0 : 1);
            lista->MainTable->cancel();
            lista->MainTable2->cancel();
            editor.B_Sair->click();
        });
    }
}

}  // namespace
}  // namespace transport_test
