/*
 * Posts a SOAP body through libcurl and returns the status and the answer's bytes. The address and
 * the action are checked before anything is sent; then all options are set on a fresh handle, the
 * transfer runs, and a callback gathers the answer up to a limit. libcurl keeps pointers to the
 * request body, the header list, the sink and the error buffer, so these must outlive the
 * transfer. Transfer failures become SoapError, while an HTTP error status is returned to the
 * caller like any other.
 */
#include "platform/soap/httptransport.h"

#include "platform/soap/soaperror.h"

#include "platform/net/curleasy.h"

#include <memory>
#include <stdexcept>

namespace platform::soap {

namespace net = platform::net;

namespace {

using CurlHeaders = net::CurlList;

struct Sink {
    QByteArray body;
    qint64 limit = 0;
    bool tooLarge = false;
};

// Called by libcurl for each piece of the answer, which must be taken whole.
size_t collect(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<Sink*>(userData);
    const qint64 bytes = static_cast<qint64>(size * count);
    // An answer of exactly the limit still passes: with limit 10 and 8 bytes held, 2 more are
    // taken and 3 are refused. Returning fewer bytes than offered makes libcurl abort the
    // transfer.
    if (sink->body.size() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, bytes);
    return size * count;
}

void appendHeader(CurlHeaders& headers, const QByteArray& line)
{
    curl_slist* grown = net::curlLibrary().slist_append(headers.get(), line.constData());
    if (!grown)
        throw std::bad_alloc();
    // Appending to a list returns its old head, so the holder lets go of it before taking it back;
    // a plain reset would free the list just extended. When the append fails, the holder still
    // owns the old list.
    headers.release();
    headers.reset(grown);
}

template <typename Value>
void setOption(CURL* handle, CURLoption option, Value value)
{
    net::setCurlOption<SoapError>(handle, option, value);
}

// Does not return, so the caller needs no branch after it. A timeout of 2500 ms is shown as 2.5 s,
// and login failures are reported as connection errors.
[[noreturn]] void fail(CURLcode code, const char* detail, const Endpoint& endpoint)
{
    const QString where = displayAddress(endpoint.address);
    const QString why = net::curlReason(code, detail);
    switch (net::classifyCurlFailure(code)) {
    case net::CurlFailure::Timeout:
        throw SoapError(SoapError::Kind::Timeout, QStringLiteral("The service at %1 did not answer within %2 s (%3)")
                                                      .arg(where)
                                                      .arg(std::chrono::duration<double>(endpoint.timeout).count())
                                                      .arg(why));
    case net::CurlFailure::Tls:
        throw SoapError(SoapError::Kind::Tls,
                        QStringLiteral("The secure connection to %1 failed: %2").arg(where, why));
    case net::CurlFailure::Address:
        throw SoapError(SoapError::Kind::Address, QStringLiteral("The address %1 cannot be used: %2").arg(where, why));
    case net::CurlFailure::Login:
    case net::CurlFailure::Connection:
        break;
    }
    throw SoapError(SoapError::Kind::Connection, QStringLiteral("The service at %1 could not be reached: %2").arg(where, why));
}

}  // namespace

bool isHttpAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

QString displayAddress(const QUrl& address)
{
    return address.toDisplayString(QUrl::RemoveUserInfo);
}

HttpResponse postSoap(const Endpoint& endpoint, const QString& soapAction, const QByteArray& body)
{
    const QUrl& address = endpoint.address;
    if (!isHttpAddress(address))
        throw SoapError(SoapError::Kind::Address,
                        QStringLiteral("The service address \"%1\" is not an http or https address").arg(displayAddress(address)));

    const net::CurlHandle handle = net::newCurlHandle<SoapError>();
    CURL* curl = handle.get();

    CurlHeaders headers;
    appendHeader(headers, "Content-Type: text/xml; charset=utf-8");
    // SOAP 1.1 wants the header even when the service takes no action.
    const QByteArray action = soapAction.toUtf8();
    // A quote would end the quoted value early, and a line break would end the header line. An
    // empty action passes and sends a pair of quotes.
    if (action.contains('"') || action.contains('\r') || action.contains('\n'))
        throw std::invalid_argument("a SOAP action cannot hold quotes or line breaks");
    appendHeader(headers, "SOAPAction: \"" + action + '"');
    // No "Expect: 100-continue" round trip before larger bodies.
    appendHeader(headers, "Expect:");

    const QByteArray url = address.toEncoded();
    const QByteArray caFile = endpoint.caFile.toLocal8Bit();
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink;
    sink.limit = endpoint.maxResponseBytes;

    setOption(curl, CURLOPT_URL, url.constData());
    setOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as its 3xx status, which invoke() reports as an HTTP error.
    setOption(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
    // calls run on several threads.
    setOption(curl, CURLOPT_NOSIGNAL, 1L);
    setOption(curl, CURLOPT_POST, 1L);
    setOption(curl, CURLOPT_POSTFIELDS, body.constData());
    // Without an explicit size libcurl would measure the body as a C string and stop at the first
    // zero byte.
    setOption(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    setOption(curl, CURLOPT_HTTPHEADER, headers.get());
    // Covers the whole transfer, connecting included; the connect timeout only limits the first
    // part. libcurl reads numeric options as long, hence the cast.
    setOption(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(endpoint.timeout.count()));
    setOption(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(endpoint.connectTimeout.count()));
    setOption(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        setOption(curl, CURLOPT_CAINFO, caFile.constData());
    setOption(curl, CURLOPT_ERRORBUFFER, errorText);
    setOption(curl, CURLOPT_WRITEFUNCTION, &collect);
    setOption(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = net::curlLibrary().easy_perform(curl);
    // Must come before the general test: refusing the data also makes libcurl report a write
    // error, which fail() would turn into a less exact message.
    if (sink.tooLarge)
        throw SoapError(SoapError::Kind::Protocol, QStringLiteral("The answer of %1 is larger than %2 bytes")
                                                       .arg(displayAddress(address))
                                                       .arg(endpoint.maxResponseBytes));
    if (code != CURLE_OK)
        fail(code, errorText, endpoint);

    HttpResponse response;
    net::curlLibrary().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(sink.body);
    return response;
}

}  // namespace platform::soap
