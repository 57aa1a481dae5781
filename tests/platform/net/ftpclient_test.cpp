// The FTP client against a real FTP server over TLS on the loopback address:
// implicit and explicit TLS, the login's replies, the certificate checks and
// the timeout.
#include "ftpsserver.h"

#include "platform/net/ftpclient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::net::FtpClient;
using platform::net::FtpError;
using platform::net::FtpLogin;
using platform::net::FtpTls;
using nettest::FtpsServer;
using nettest::TestCertificates;

FtpLogin loginTo(const FtpsServer& server, bool implicit)
{
    FtpLogin login;
    login.host = QStringLiteral("127.0.0.1");
    login.port = server.port();
    login.user = QStringLiteral("integracao");
    login.password = QStringLiteral("segredo-de-teste");
    login.tls = implicit ? FtpTls::Implicit : FtpTls::Explicit;
    login.extraCaFile = TestCertificates::shared().caFile();
    login.timeout = std::chrono::seconds(10);
    return login;
}

struct Case {
    const char* name;
    bool implicit;
    const char* certificate;
    const char* password;                   // what the client sends
    std::optional<FtpError::Kind> failure;  // none: logged in
};

class Login : public ::testing::TestWithParam<Case> {};

TEST_P(Login, ConnectsOrFailsAsTheServerAndItsCertificateSay)
{
    const Case& c = GetParam();
    FtpsServer::Options options;
    options.implicit = c.implicit;
    options.certificate = QString::fromLatin1(c.certificate);
    FtpsServer server(options);
    FtpLogin login = loginTo(server, c.implicit);
    login.password = QString::fromLatin1(c.password);

    FtpClient client;
    if (!c.failure) {
        ASSERT_NO_THROW(client.connect(login));
        EXPECT_TRUE(client.connected());
        client.disconnect();
        EXPECT_FALSE(client.connected());
        const QStringList sent = server.commands();
        // TLS before the user name; the data channel protected; QUIT on closing.
        EXPECT_EQ(sent.contains(QStringLiteral("AUTH TLS")), !c.implicit) << sent.join(u'|').toStdString();
        EXPECT_TRUE(sent.contains(QStringLiteral("USER integracao")));
        EXPECT_TRUE(sent.contains(QStringLiteral("PROT P")));
        EXPECT_EQ(sent.last(), QStringLiteral("QUIT"));
        return;
    }
    try {
        client.connect(login);
        FAIL() << "connected";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), *c.failure) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(login.password)) << e.what();
    }
    EXPECT_FALSE(client.connected());
    // Refused at the handshake: no user name went out in the clear or otherwise.
    if (*c.failure == FtpError::Kind::Tls) {
        EXPECT_FALSE(server.commands().contains(QStringLiteral("USER integracao")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ftps, Login,
    ::testing::Values(Case{"ImplicitTls", true, "valido", "segredo-de-teste", std::nullopt},
                      Case{"ExplicitTls", false, "valido", "segredo-de-teste", std::nullopt},
                      Case{"WrongPassword", false, "valido", "errada", FtpError::Kind::Login},
                      Case{"WrongPasswordImplicit", true, "valido", "errada", FtpError::Kind::Login},
                      Case{"SelfSigned", false, "autoassinado", "segredo-de-teste", FtpError::Kind::Tls},
                      Case{"Expired", true, "expirado", "segredo-de-teste", FtpError::Kind::Tls},
                      Case{"OtherHostName", false, "outrohost", "segredo-de-teste", FtpError::Kind::Tls}),
    [](const ::testing::TestParamInfo<Case>& caso) { return std::string(caso.param.name); });

// Without the partner's authority only the system's are trusted: the test
// authority is not among them.
TEST(Ftps, TheSystemsAuthoritiesAloneDoNotTrustAPrivateOne)
{
    FtpsServer server({});
    FtpLogin login = loginTo(server, false);
    login.extraCaFile.clear();
    FtpClient client;
    try {
        client.connect(login);
        FAIL() << "connected";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpError::Kind::Tls) << e.what();
    }
}

// A server that answers USER with 230 lets the client in without a password.
TEST(Ftps, AUserLetInAtUserSendsNoPassword)
{
    FtpsServer::Options options;
    options.directUser = QStringLiteral("direto");
    FtpsServer server(options);
    FtpLogin login = loginTo(server, false);
    login.user = QStringLiteral("direto");
    FtpClient client;
    client.connect(login);
    EXPECT_TRUE(client.connected());
    client.disconnect();
    const QStringList sent = server.commands();
    EXPECT_TRUE(sent.contains(QStringLiteral("USER direto")));
    EXPECT_FALSE(sent.contains(QStringLiteral("PASS ***"))) << sent.join(u'|').toStdString();
}

TEST(Ftps, AServerThatNeverAnswersFailsAfterTheTimeout)
{
    nettest::SilentPort silent;
    FtpLogin login;
    login.host = QStringLiteral("127.0.0.1");
    login.port = silent.port();
    login.user = QStringLiteral("integracao");
    login.password = QStringLiteral("segredo-de-teste");
    login.timeout = std::chrono::milliseconds(1500);
    FtpClient client;
    try {
        client.connect(login);
        FAIL() << "connected";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpError::Kind::Timeout) << e.what();
    }
    EXPECT_FALSE(client.connected());
}

TEST(Ftps, AddressesThatAreNoHostOrPortAreRefusedBeforeConnecting)
{
    const struct {
        const char* host;
        int port;
    } cases[] = {{"", 21}, {"127.0.0.1/etc", 21}, {"a b", 21}, {"host@evil", 21}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}};
    for (const auto& c : cases) {
        FtpLogin login;
        login.host = QString::fromLatin1(c.host);
        login.port = c.port;
        login.user = QStringLiteral("u");
        FtpClient client;
        try {
            client.connect(login);
            ADD_FAILURE() << "connected to " << c.host << ':' << c.port;
        } catch (const FtpError& e) {
            EXPECT_EQ(e.kind(), FtpError::Kind::Address) << c.host << ':' << c.port << ' ' << e.what();
        }
    }
}

}  // namespace
