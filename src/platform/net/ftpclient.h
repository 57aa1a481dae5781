#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace platform::net {

// How TLS starts on the control connection: at once, on a port of its own
// (implicit), or after "AUTH TLS" on a plain connection (explicit, RFC 4217).
enum class FtpTls { Implicit, Explicit };

// Where and as whom to log in. The server certificate is always verified
// (trusted chain and host name) against the system's authorities and, when
// extraCaFile names one, a partner's own authority as well.
struct FtpLogin {
    QString host;
    int port = 21;
    QString user;
    QString password;
    FtpTls tls = FtpTls::Explicit;
    QString extraCaFile;
    // The whole attempt, connection, handshake and login, gives up after this.
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
};

// A failure to connect or log in. The text never carries the password.
class FtpError : public std::runtime_error {
public:
    enum class Kind { Address, Connection, Timeout, Tls, Login };
    FtpError(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString())
        , kind_(kind)
    {
    }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// An FTP session over TLS in passive mode with binary transfers and the
// data channel protected ("PROT P"). connect() logs in with USER, and PASS
// when the server asks for it (331); the session then stays open until
// disconnect() or destruction, which close it.
class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Throws FtpError; the client is then disconnected.
    void connect(const FtpLogin& login);
    bool connected() const;
    void disconnect() noexcept;

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace platform::net
