#include "platform/net/ftpclient.h"

#include "platform/net/curleasy.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace platform::net {

namespace {

template <typename Value>
void setOption(CURL* handle, CURLoption option, Value value)
{
    setCurlOption<FtpError>(handle, option, value);
}

QByteArray address(const FtpLogin& login)
{
    if (login.port < 1 || login.port > 65535)
        throw FtpError(FtpError::Kind::Address, QStringLiteral("The port %1 is not a valid TCP port").arg(login.port));
    QUrl url;
    url.setScheme(login.tls == FtpTls::Implicit ? QStringLiteral("ftps") : QStringLiteral("ftp"));
    url.setHost(login.host, QUrl::StrictMode);
    url.setPort(login.port);
    url.setPath(QStringLiteral("/"));
    if (!url.isValid() || url.host().isEmpty())
        throw FtpError(FtpError::Kind::Address, QStringLiteral("\"%1\" is not a valid host name").arg(login.host));
    return url.toEncoded();
}

QByteArray readCaFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FtpError(FtpError::Kind::Tls,
                       QStringLiteral("The trusted certificate file %1 cannot be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

// The system's authorities followed by the partner's: libcurl takes one
// bundle, and naming a file of our own would drop the system's.
QByteArray trustedBundle(const QString& extraCaFile)
{
    QByteArray bundle;
    const curl_version_info_data* info = curlLibrary().version_info(CURLVERSION_NOW);
    if (info && info->cainfo) {
        QFile system(QString::fromLocal8Bit(info->cainfo));
        if (system.open(QIODevice::ReadOnly))
            bundle = system.readAll();
    }
    bundle += '\n';
    bundle += readCaFile(extraCaFile);
    return bundle;
}

[[noreturn]] void fail(CURLcode code, const char* detail, const FtpLogin& login)
{
    const QString where = QStringLiteral("%1:%2").arg(login.host).arg(login.port);
    const QString why = curlReason(code, detail);
    switch (classifyCurlFailure(code)) {
    case CurlFailure::Timeout:
        throw FtpError(FtpError::Kind::Timeout, QStringLiteral("The FTP server %1 did not answer within %2 s (%3)")
                                                    .arg(where)
                                                    .arg(std::chrono::duration<double>(login.timeout).count())
                                                    .arg(why));
    case CurlFailure::Login:
        throw FtpError(FtpError::Kind::Login,
                       QStringLiteral("The FTP server %1 refused the login of user %2 (%3)").arg(where, login.user, why));
    case CurlFailure::Tls:
        throw FtpError(FtpError::Kind::Tls, QStringLiteral("The secure connection to %1 failed: %2").arg(where, why));
    case CurlFailure::Address:
        throw FtpError(FtpError::Kind::Address, QStringLiteral("The FTP server %1 cannot be found: %2").arg(where, why));
    case CurlFailure::Connection:
        break;
    }
    throw FtpError(FtpError::Kind::Connection, QStringLiteral("The FTP server %1 could not be reached: %2").arg(where, why));
}

}  // namespace

struct FtpClient::Session {
    CurlHandle handle;
};

FtpClient::FtpClient() = default;

FtpClient::~FtpClient()
{
    disconnect();
}

void FtpClient::disconnect() noexcept
{
    // Cleaning up the handle sends QUIT and closes the connection.
    session_.reset();
}

bool FtpClient::connected() const
{
    if (!session_)
        return false;
    curl_socket_t socket = CURL_SOCKET_BAD;
    return curlLibrary().easy_getinfo(session_->handle.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
           socket != CURL_SOCKET_BAD;
}

void FtpClient::connect(const FtpLogin& login)
{
    disconnect();
    const QByteArray url = address(login);
    const QByteArray bundle = login.extraCaFile.isEmpty() ? QByteArray() : trustedBundle(login.extraCaFile);
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    if (user.contains('\r') || user.contains('\n') || password.contains('\r') || password.contains('\n'))
        throw FtpError(FtpError::Kind::Login, QStringLiteral("A user name or password cannot hold line breaks"));

    auto session = std::make_unique<Session>();
    session->handle = newCurlHandle<FtpError>();
    CURL* curl = session->handle.get();
    char errorText[CURL_ERROR_SIZE] = {};

    setOption(curl, CURLOPT_URL, url.constData());
    setOption(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    setOption(curl, CURLOPT_NOSIGNAL, 1L);
    setOption(curl, CURLOPT_USERNAME, user.constData());
    setOption(curl, CURLOPT_PASSWORD, password.constData());
    // TLS on the control and the data connections; explicit TLS asks with AUTH TLS.
    setOption(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    setOption(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    setOption(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    setOption(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!bundle.isEmpty()) {
        curl_blob blob{const_cast<char*>(bundle.constData()), static_cast<size_t>(bundle.size()), CURL_BLOB_COPY};
        setOption(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Passive mode, binary transfers; the test logs in and transfers nothing.
    setOption(curl, CURLOPT_FTPPORT, static_cast<const char*>(nullptr));
    setOption(curl, CURLOPT_TRANSFERTEXT, 0L);
    setOption(curl, CURLOPT_NOBODY, 1L);
    const long milliseconds = static_cast<long>(login.timeout.count());
    setOption(curl, CURLOPT_TIMEOUT_MS, milliseconds);
    setOption(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds);
    setOption(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, milliseconds / 1000));
    setOption(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curlLibrary().easy_perform(curl);
    // The error buffer lives on this stack frame only.
    setOption(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    if (code != CURLE_OK)
        fail(code, errorText, login);
    session_ = std::move(session);
}

}  // namespace platform::net
