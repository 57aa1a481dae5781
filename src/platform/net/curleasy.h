#pragma once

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

}  // namespace platform::net
