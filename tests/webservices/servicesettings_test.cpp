/*
 * Tests how the settings file named by KORVA_CONFIG becomes the endpoint of a service, and which
 * errors bad settings give. Each test creates a ScopedConfig first, then asks serviceEndpoint()
 * for a section by name. The variable belongs to the whole process, so the object must outlive the
 * calls that depend on it.
 */
#include "platform/soap/soaperror.h"
#include "qtprinters.h"
#include "scopedconfig.h"
#include "webservices/servicesettings.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::soap::SoapError;
using namespace std::chrono_literals;

TEST(ServiceSettings, ReadsTheServicesSection)
{
    const ScopedConfig config("[pamcard]\n"
                              "address=https://cartao.example.com.br/servicos/WSTransacional\n"
                              "ca_file=/etc/korva/cadeia.pem\n"
                              "timeout_seconds=12.5\n"
                              "connect_timeout_seconds=3\n"
                              "[outro]\naddress=http://outro.example.com/\n");
    EXPECT_EQ(webservices::settingsFile(), config.path());
    const platform::soap::Endpoint endpoint = webservices::serviceEndpoint(QStringLiteral("pamcard"));
    EXPECT_EQ(endpoint.address, QUrl(QStringLiteral("https://cartao.example.com.br/servicos/WSTransacional")));
    EXPECT_EQ(endpoint.caFile, QStringLiteral("/etc/korva/cadeia.pem"));
    // Fractions of a second are kept: 12.5 becomes 12500 ms, not 12 s.
    EXPECT_EQ(endpoint.timeout, 12500ms);
    EXPECT_EQ(endpoint.connectTimeout, 3s);

    // Unset keys keep their defaults.
    const platform::soap::Endpoint other = webservices::serviceEndpoint(QStringLiteral("outro"));
    // Compared with a fresh Endpoint, so the test still holds when the default changes. It also
    // shows that the 12.5 of [pamcard] does not leak into [outro].
    EXPECT_EQ(other.timeout, platform::soap::Endpoint{}.timeout);
    EXPECT_TRUE(other.caFile.isEmpty());
}

TEST(ServiceSettings, MissingOrBadSettingsAreNamedInTheError)
{
    struct Case {
        const char* what;
        QByteArray text;
        // A fragment the message must contain, not its full text.
        const char* message;
    };
    const Case cases[] = {
        {"no section", "[outro]\naddress=http://x/\n", "No address is configured for the pamcard service (address of [pamcard]"},
        {"empty address", "[pamcard]\naddress=\n", "No address is configured"},
        {"file address", "[pamcard]\naddress=file:///etc/passwd\n", "is not an http or https address"},
        {"no host", "[pamcard]\naddress=http:///caminho\n", "is not an http or https address"},
        {"bad timeout", "[pamcard]\naddress=http://x/\ntimeout_seconds=dez\n", "timeout_seconds of [pamcard]"},
        {"negative timeout", "[pamcard]\naddress=http://x/\nconnect_timeout_seconds=-1\n",
         "connect_timeout_seconds of [pamcard]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedConfig config(c.text);
        try {
            webservices::serviceEndpoint(QStringLiteral("pamcard"));
            // Not FAIL(), which would return from the test and skip the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.kind(), SoapError::Kind::Address);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            // The message must also name the file, so that a user knows which one to correct.
            EXPECT_TRUE(e.message().contains(config.path())) << e.message().toStdString();
        }
    }
}

TEST(ServiceSettings, AMissingFileIsNamed)
{
    // Its file is not read here. The object serves to restore KORVA_CONFIG after the line below
    // overrides it.
    const ScopedConfig config("");
    qputenv("KORVA_CONFIG", "/nonexistent/korva.conf");
    try {
        webservices::serviceEndpoint(QStringLiteral("pamcard"));
        FAIL() << "accepted";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/korva.conf does not exist"))) << e.message().toStdString();
    }
}

}  // namespace
