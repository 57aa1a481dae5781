#pragma once

#include <QString>

#include "platform/net/curllibrary.h"

#include <memory>
#include <stdexcept>

namespace platform::net {

struct CurlDeleter {
    void operator()(CURL* handle) const noexcept { curlLibrary().easy_cleanup(handle); }
    void operator()(curl_slist* list) const noexcept { curlLibrary().slist_free_all(list); }
};
// A libcurl transfer handle, cleaned up (connections closed) with it.
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
// A list of header lines, freed with it.
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

// A new transfer handle, libcurl loaded and started first; when libcurl
// cannot be loaded or make a handle, throws `Error` (a client's error type)
// of kind Connection saying why.
template <class Error>
CurlHandle newCurlHandle()
{
    const CurlLibrary* library = nullptr;
    try {
        library = &curlLibrary();
    } catch (const std::runtime_error& error) {
        throw Error(Error::Kind::Connection, QString::fromStdString(error.what()));
    }
    CurlHandle handle(library->easy_init());
    if (!handle)
        throw Error(Error::Kind::Connection, QStringLiteral("libcurl could not start a transfer"));
    return handle;
}

// Sets an option; a refusal throws `Error` (a client's error type) of kind
// Connection with libcurl's reason.
template <class Error, typename Value>
void setCurlOption(CURL* handle, CURLoption option, Value value)
{
    const CURLcode code = curlLibrary().easy_setopt(handle, option, value);
    if (code != CURLE_OK)
        throw Error(Error::Kind::Connection,
                    QStringLiteral("libcurl refused an option: %1").arg(QString::fromUtf8(curlLibrary().easy_strerror(code))));
}

// What a failed transfer comes to, for a client's own error kinds.
enum class CurlFailure { Timeout, Tls, Address, Login, Connection };
CurlFailure classifyCurlFailure(CURLcode code);
// libcurl's own words on a failure: its error buffer, or the code's text.
QString curlReason(CURLcode code, const char* errorBuffer);

}  // namespace platform::net
