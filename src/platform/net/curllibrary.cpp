#include "platform/net/curllibrary.h"

#include <QLibrary>
#include <QString>

#include <stdexcept>

namespace platform::net {

namespace {

// The file names of the library's current ABI on each system.
const char* const kFileNames[] = {
#if defined(_WIN32)
    "libcurl-x64", "libcurl",
#elif defined(__APPLE__)
    "libcurl.4",
#else
    "libcurl.so.4",
#endif
};

template <typename Function>
void resolve(QLibrary& file, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(file.resolve(name));
    if (!function)
        throw std::runtime_error(QStringLiteral("%1 has no function %2")
                                     .arg(file.fileName(), QString::fromLatin1(name))
                                     .toStdString());
}

CurlLibrary load()
{
    QLibrary file;
    QString tried;
    for (const char* name : kFileNames) {
        file.setFileName(QString::fromLatin1(name));
        if (file.load())
            break;
        tried += (tried.isEmpty() ? QString() : QStringLiteral("; ")) + file.errorString();
    }
    if (!file.isLoaded())
        throw std::runtime_error(QStringLiteral("libcurl could not be loaded: %1").arg(tried).toStdString());

    CURLcode (*global_init)(long) = nullptr;
    resolve(file, "curl_global_init", global_init);
    CurlLibrary api{};
    resolve(file, "curl_easy_init", api.easy_init);
    resolve(file, "curl_easy_cleanup", api.easy_cleanup);
    resolve(file, "curl_easy_setopt", api.easy_setopt);
    resolve(file, "curl_easy_perform", api.easy_perform);
    resolve(file, "curl_easy_getinfo", api.easy_getinfo);
    resolve(file, "curl_easy_strerror", api.easy_strerror);
    resolve(file, "curl_slist_append", api.slist_append);
    resolve(file, "curl_slist_free_all", api.slist_free_all);
    resolve(file, "curl_version_info", api.version_info);
    // Process-wide and never undone, like the loading itself.
    const CURLcode code = global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK)
        throw std::runtime_error(
            QStringLiteral("libcurl could not start: %1").arg(QString::fromUtf8(api.easy_strerror(code))).toStdString());
    return api;
}

}  // namespace

const CurlLibrary& curlLibrary()
{
    // A failed load throws out of the initialiser and is tried again next time.
    static const CurlLibrary api = load();
    return api;
}

}  // namespace platform::net
