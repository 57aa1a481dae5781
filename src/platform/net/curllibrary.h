#pragma once

// libcurl, loaded the first time a transfer needs it rather than with the
// plug-in: libcurl and the libraries it brings (TLS, Kerberos, LDAP, ...)
// cost a host more to load than the widget toolkit, and most sessions
// never make a transfer. Only the types and constants of <curl/curl.h> are
// used at compile time; the functions come from the loaded library.
#include <curl/curl.h>

namespace platform::net {

struct CurlLibrary {
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    curl_version_info_data* (*version_info)(CURLversion);
};

// The loaded library, initialised once for the process and never unloaded
// (other parts of the host may use libcurl too). Throws std::runtime_error
// saying which file could not be loaded or lacks a function.
const CurlLibrary& curlLibrary();

}  // namespace platform::net
