#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace nettest {

// The certificates of the test servers, made once per test program in a
// temporary folder: a test authority and server certificates signed by it
// (valid for 127.0.0.1, expired, for another host name) and a self-signed one.
class TestCertificates {
public:
    static const TestCertificates& shared();  // throws std::runtime_error

    QString caFile() const { return path(QStringLiteral("ca")) + QStringLiteral(".crt"); }
    QString path(const QString& stem) const { return folder_.filePath(stem); }

private:
    TestCertificates();
    QTemporaryDir folder_;
};

// An FTP server over TLS (pyftpdlib of the distribution) that a test starts
// on 127.0.0.1 and a port the system picks, with one user. The destructor
// stops it; a test process killed outright takes its server with it.
class FtpsServer {
public:
    struct Options {
        bool implicit = false;
        QString certificate = QStringLiteral("valido");  // stem in TestCertificates
        QString user = QStringLiteral("integracao");
        QString password = QStringLiteral("segredo-de-teste");
        QString directUser;  // let in at USER, without a password
    };

    explicit FtpsServer(const Options& options);  // throws std::runtime_error with the server's output
    ~FtpsServer();
    FtpsServer(const FtpsServer&) = delete;
    FtpsServer& operator=(const FtpsServer&) = delete;

    int port() const { return port_; }
    // The commands received so far ("USER integracao", "PASS ***", "PROT P"...).
    QStringList commands();

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QStringList commands_;
};

// A port on 127.0.0.1 that takes connections and never answers them: the
// system completes the handshake, nobody reads or writes.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace nettest
