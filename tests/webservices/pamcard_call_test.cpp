/*
 * Calls the WSTransacional proxy against a local server and checks both ends of the exchange: the
 * bytes that were sent and the object or error that came back. Each test starts a server with a
 * fixed reply, points an endpoint at it, runs execute and then reads the recorded requests. The
 * failure tests sort errors by kind: fault, HTTP status, protocol, timeout, connection and TLS.
 * The services must be registered before a call, which the fixture does for each test, while the
 * last test leaves it out on purpose.
 */
#include "localhttpserver.h"
#include "platform/soap/soaperror.h"
#include "qtprinters.h"
#include "scopedconfig.h"
#include "webservices/registration.h"
#include "webservices/ws_pamcard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using platform::soap::Endpoint;
using platform::soap::SoapError;
using platform::soap::SoapFault;
using testserver::LocalHttpServer;
using testserver::Reply;
using webservices::requestTO;
using webservices::WSTransacional;

using namespace std::chrono_literals;

// Two fields, one of them with accented text, so reading the answer also covers the decoding of
// UTF-8.
const QByteArray kAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"><return>"
    "<context>ConsultarCartao</context>"
    "<fields><key>mensagem.codigo</key><value>0</value></fields>"
    "<fields><key>mensagem.descricao</key><value>Operação concluída</value></fields>"
    "</return></ns2:executeResponse></soap:Body></soap:Envelope>";

const QByteArray kFault =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Contrato não encontrado</faultstring></soap:Fault>"
    "</soap:Body></soap:Envelope>";

// The path is part of the address, so the tests can recognise it in the recorded request. The
// default of ten seconds only matters if a call hangs.
Endpoint endpointOf(const LocalHttpServer& server, std::chrono::milliseconds timeout = 10s)
{
    Endpoint endpoint;
    endpoint.address = server.url(QStringLiteral("/services/WSTransacional"));
    endpoint.timeout = timeout;
    return endpoint;
}

// Undoing the registration after each test keeps it from leaking into PamCardUnregistered, which
// needs the services absent, whatever order the tests run in.
class PamCardCall : public ::testing::Test {
protected:
    void SetUp() override { webservices::registerServices(); }
    void TearDown() override { webservices::unregisterServices(); }
};

TEST_F(PamCardCall, SendsTheEnvelopeTheServiceExpectsAndReadsTheAnswer)
{
    LocalHttpServer server(Reply{200, kAnswer});
    requestTO request;
    request.setContext(QStringLiteral("ConsultarCartao"));
    webservices::Array_Of_fieldTO fields;
    // The ampersand makes the escaping visible: it must travel as "&amp;" in the body checked
    // below.
    fields.push_back(std::make_unique<webservices::fieldTO>(QStringLiteral("viagem.cartao.numero"), QStringLiteral("4000 & 0001")));
    // A field whose value was never set: its value element stays out.
    fields.push_back(std::make_unique<webservices::fieldTO>());
    fields.back()->setKey(QStringLiteral("viagem.id"));
    ASSERT_FALSE(fields.back()->value_Specified());
    request.setFields(std::move(fields));

    const std::unique_ptr<requestTO> answer = WSTransacional(endpointOf(server)).execute(request);

    // The server records a request before it answers, so once execute has returned the list is
    // complete and needs no waiting.
    const std::vector<testserver::Request> received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    const testserver::Request& sent = received.front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/services/WSTransacional");
    EXPECT_EQ(sent.headers.value("content-type"), "text/xml; charset=utf-8");
    // The service takes no action; SOAP 1.1 still wants the header.
    EXPECT_EQ(sent.headers.value("soapaction"), "\"\"");
    // The whole text is compared, down to the final line break, so a different prefix, element
    // order or spacing fails the test too.
    EXPECT_EQ(QString::fromUtf8(sent.body),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body xmlns:ns1=\"http://webservice.pamcard.jee.pamcary.com.br\"><ns1:execute>"
                             "<arg0><context>ConsultarCartao</context>"
                             "<fields><key>viagem.cartao.numero</key><value>4000 &amp; 0001</value></fields>"
                             "<fields><key>viagem.id</key></fields>"
                             "</arg0></ns1:execute></SOAP-ENV:Body></SOAP-ENV:Envelope>\n"));

    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->context_Specified());
    EXPECT_EQ(answer->context(), QStringLiteral("ConsultarCartao"));
    ASSERT_EQ(answer->fields().size(), 2u);
    // Asserted first, because the next line dereferences the result of the search.
    ASSERT_NE(answer->findField(QStringLiteral("mensagem.descricao")), nullptr);
    EXPECT_EQ(answer->findField(QStringLiteral("mensagem.descricao"))->value(), QStringLiteral("Operação concluída"));
    EXPECT_EQ(answer->findField(QStringLiteral("mensagem.codigo"))->value(), QStringLiteral("0"));
}

TEST_F(PamCardCall, UnspecifiedElementsStayOutOfTheRequest)
{
    LocalHttpServer server(Reply{200, kAnswer});
    const requestTO empty;
    ASSERT_FALSE(empty.context_Specified());
    ASSERT_FALSE(empty.fields_Specified());
    WSTransacional(endpointOf(server)).execute(empty);
    ASSERT_EQ(server.requests().size(), 1u);
    // Without context and fields the argument element still has to appear, as an empty arg0.
    EXPECT_TRUE(server.requests().front().body.contains("<ns1:execute><arg0/></ns1:execute>"))
        << server.requests().front().body.toStdString();
}

TEST_F(PamCardCall, FailuresBecomeClearErrors)
{
    struct Case {
        const char* what;
        Reply reply;
        SoapError::Kind kind;
        // Only a part of the expected text: the check below uses contains, so the message may say
        // more around it.
        const char* message;
    };
    // Status 500 appears twice because the body decides: with a SOAP fault inside it the error is
    // a Fault, without one it is an Http error. A 200 is no guarantee either, since a body that is
    // no envelope becomes a Protocol error.
    const Case cases[] = {
        {"SOAP fault", Reply{500, kFault}, SoapError::Kind::Fault,
         "The service reported a fault (soap:Server): Contrato não encontrado"},
        {"web server error", Reply{503, "<html>Service Unavailable</html>"}, SoapError::Kind::Http,
         "answered execute with HTTP status 503"},
        {"500 without a fault", Reply{500, "Internal error"}, SoapError::Kind::Http, "HTTP status 500"},
        {"not the operation's answer", Reply{200, "<html/>"}, SoapError::Kind::Protocol, "not a SOAP 1.1 envelope"},
        {"no answer in time", Reply{200, kAnswer, false}, SoapError::Kind::Timeout, "did not answer within 0.3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so the count at the end covers this call alone.
        LocalHttpServer server(c.reply);
        try {
            // The short limit makes the silent server's case end quickly and is where "0.3 s" in
            // its message comes from: 300 ms is 0.3 s.
            WSTransacional(endpointOf(server, 300ms)).execute(requestTO());
            ADD_FAILURE() << "the call succeeded";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // Exactly one request, so a failed call is not repeated. It also shows that the silent
        // server did receive the request and the timeout came from the missing answer.
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST_F(PamCardCall, FaultKeepsItsParts)
{
    LocalHttpServer server(Reply{500, kFault});
    try {
        WSTransacional(endpointOf(server)).execute(requestTO());
        FAIL() << "the call succeeded";
    } catch (const SoapFault& fault) {
        EXPECT_EQ(fault.faultCode(), QStringLiteral("soap:Server"));
        EXPECT_EQ(fault.faultString(), QStringLiteral("Contrato não encontrado"));
    }
}

TEST_F(PamCardCall, AServerThatIsNotThereIsAConnectionError)
{
    Endpoint endpoint;
    {
        // The inner block ends the server's life and closes its port, while the endpoint keeps the
        // address. The call then goes to a port that was valid a moment ago and has no listener
        // now.
        LocalHttpServer gone(Reply{});
        endpoint = endpointOf(gone);
    }
    try {
        WSTransacional(endpoint).execute(requestTO());
        FAIL() << "the call succeeded";
    } catch (const SoapError& e) {
        EXPECT_EQ(e.kind(), SoapError::Kind::Connection) << e.message().toStdString();
    }
}

TEST_F(PamCardCall, SelfSignedServerIsRefusedUnlessItsCertificateIsConfigured)
{
    const testserver::SelfSignedCertificate certificate;
    LocalHttpServer server(Reply{200, kAnswer}, &certificate);
    Endpoint endpoint = endpointOf(server);
    ASSERT_EQ(endpoint.address.scheme(), QStringLiteral("https"));
    try {
        WSTransacional(endpoint).execute(requestTO());
        FAIL() << "an untrusted certificate was accepted";
    } catch (const SoapError& e) {
        EXPECT_EQ(e.kind(), SoapError::Kind::Tls) << e.message().toStdString();
    }
    // The handshake fails before any HTTP is sent, so the request data never reached the
    // unverified server.
    EXPECT_TRUE(server.requests().empty());

    // Only this setting changes between the two calls, so the success is due to it. Being
    // self-signed, the certificate serves as its own authority.
    endpoint.caFile = certificate.certificateFile();
    const std::unique_ptr<requestTO> answer = WSTransacional(endpoint).execute(requestTO());
    EXPECT_EQ(answer->context(), QStringLiteral("ConsultarCartao"));
    // One request in total: the accepted call's, with none added by the refused one.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(PamCardCall, AddressComesFromTheSettings)
{
    LocalHttpServer server(Reply{200, kAnswer});
    // Path and timeout differ from what endpointOf would give, so finding them below proves that
    // they were read from the settings.
    const ScopedConfig config("[pamcard]\naddress=" + server.url(QStringLiteral("/sistema/WSTransacional")).toEncoded() +
                              "\ntimeout_seconds=5\n");
    const WSTransacional proxy = WSTransacional::fromSettings();
    EXPECT_EQ(proxy.endpoint().timeout, 5s);
    requestTO request;
    request.addField(QStringLiteral("viagem.id"), QStringLiteral("77"));
    proxy.execute(request);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().path, "/sistema/WSTransacional");
    // The context was never set, so fields follows arg0 directly with no context element between
    // them.
    EXPECT_TRUE(server.requests().front().body.contains("<arg0><fields><key>viagem.id</key><value>77</value></fields></arg0>"));
}

// A plain TEST without the fixture, so no registration has taken place.
TEST(PamCardUnregistered, CallingBeforeRegistrationIsRefused)
{
    Endpoint endpoint;
    endpoint.address = QUrl(QStringLiteral("http://127.0.0.1:9/"));
    // The type of the exception matters: a failed connection is reported as a SoapError, so a
    // logic_error shows that the call was refused for the missing registration.
    EXPECT_THROW(WSTransacional(endpoint).execute(requestTO()), std::logic_error);
}

}  // namespace
