#include "platform/net/curleasy.h"

#include <mutex>
#include <new>

namespace platform::net {

CurlHandle newCurlHandle()
{
    // Process-wide and never undone: every part of the library shares it,
    // and cleaning up under another part is not safe.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlHandle handle(curl_easy_init());
    if (!handle)
        throw std::bad_alloc();
    return handle;
}

}  // namespace platform::net
