#pragma once

#include <QString>

#include <curl/curl.h>

#include <memory>

namespace platform::net {

struct CurlDeleter {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
// A libcurl transfer handle, cleaned up (connections closed) with it.
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// A new transfer handle, after libcurl's process-wide start-up; throws
// std::bad_alloc when libcurl cannot make one.
CurlHandle newCurlHandle();

// Sets an option; a refusal throws `Error` (a client's error type) of kind
// Connection with libcurl's reason.
template <class Error, typename Value>
void setCurlOption(CURL* handle, CURLoption option, Value value)
{
    const CURLcode code = curl_easy_setopt(handle, option, value);
    if (code != CURLE_OK)
        throw Error(Error::Kind::Connection,
                    QStringLiteral("libcurl refused an option: %1").arg(QString::fromUtf8(curl_easy_strerror(code))));
}

// What a failed transfer comes to, for a client's own error kinds.
enum class CurlFailure { Timeout, Tls, Address, Login, Connection };
CurlFailure classifyCurlFailure(CURLcode code);
// libcurl's own words on a failure: its error buffer, or the code's text.
QString curlReason(CURLcode code, const char* errorBuffer);

}  // namespace platform::net
