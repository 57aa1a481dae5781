#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

// A one-purpose HTTP(S) server on the loopback interface for the service
// tests: it records every request and answers each with one canned reply, or
// never answers. It runs its own event loop on a thread of its own, since the
// client under test blocks the calling thread.
namespace testserver {

struct Request {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

struct Reply {
    int status = 200;
    QByteArray body;
    // False: read the request and keep the connection open without a word.
    bool answer = true;
};

// A throw-away self-signed certificate for 127.0.0.1 and localhost, made with
// the openssl command line tool.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    QString certificateFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return dir_.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir dir_;
};

class LocalHttpServer {
public:
    // Plain HTTP without a certificate, HTTPS with one.
    explicit LocalHttpServer(Reply reply, const SelfSignedCertificate* certificate = nullptr);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/")) const;
    std::vector<Request> requests() const;

private:
    class Thread;
    std::unique_ptr<Thread> thread_;
    quint16 port_ = 0;
};

}  // namespace testserver
