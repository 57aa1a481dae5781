#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

namespace platform::soap {

// Where and how a service is reached. TLS peers are always verified: against
// the system's trusted authorities, or against caFile when one is given (a
// private authority or a server's own certificate).
struct Endpoint {
    QUrl address;
    QString caFile;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    // A larger answer is refused rather than held in memory.
    qint64 maxResponseBytes = 32 * 1024 * 1024;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// POSTs a SOAP 1.1 request (text/xml, UTF-8) with its SOAPAction header and
// returns the server's answer whatever its status. Only http and https
// addresses are accepted and redirects are not followed. Failures to get an
// answer raise SoapError (Address, Connection, Timeout or Tls).
HttpResponse postSoap(const Endpoint& endpoint, const QString& soapAction, const QByteArray& body);

// True for an http or https address with a host: the only ones a call takes.
bool isHttpAddress(const QUrl& address);

// The address as it may be shown: without user name or password.
QString displayAddress(const QUrl& address);

}  // namespace platform::soap
