#include "platform/net/curleasy.h"

namespace platform::net {

CurlFailure classifyCurlFailure(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return CurlFailure::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
        return CurlFailure::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return CurlFailure::Address;
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_WEIRD_USER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
        return CurlFailure::Login;
    default:
        return CurlFailure::Connection;
    }
}

QString curlReason(CURLcode code, const char* errorBuffer)
{
    return QString::fromUtf8(errorBuffer && *errorBuffer ? errorBuffer : curlLibrary().easy_strerror(code));
}

}  // namespace platform::net
