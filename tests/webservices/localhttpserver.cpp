/*
 * Runs a small HTTP or HTTPS server on its own thread and hands back what clients sent. The
 * constructor starts the thread and waits on a promise until the socket listens or has failed, so
 * a constructed server can be called at once. Each connection gathers bytes until parse finds a
 * complete request, which is recorded and then answered with the fixed reply. The request list is
 * the state both threads use while the server runs, and a mutex guards it. The destructor ends the
 * event loop and waits for the thread.
 */
#include "localhttpserver.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>
#include <mutex>
#include <stdexcept>

namespace testserver {

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// A complete request parsed from the bytes received so far, or nothing yet.
bool parse(const QByteArray& buffer, Request& request)
{
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. "POST /a HTTP/1.1"
    // gives method "POST" and path "/a", and value() yields an empty array where a part is
    // missing.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.front().trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing length counts as 0. With the blank line found at 100 and a length of 20, the
    // request is complete at 124 bytes.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    request.body = buffer.mid(headerEnd + 4, length);
    return true;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the certificate");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
                   QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), certificateFile()});
    // waitForFinished is also false when the program could not be started, so a missing openssl
    // ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make a certificate: " + openssl.readAllStandardError().toStdString());
}

class LocalHttpServer::Thread : public QThread {
public:
    Thread(Reply reply, const SelfSignedCertificate* certificate) : reply_(std::move(reply))
    {
        // The files are read on the caller's thread, so a failure throws from the constructor and
        // the certificate object is not needed afterwards.
        if (certificate) {
            tls_ = true;
            certificate_ = readFile(certificate->certificateFile());
            key_ = readFile(certificate->keyFile());
        }
    }

    // May be called once only, since a promise gives out its future a single time. get() rethrows
    // a listen failure in the caller.
    quint16 startListening()
    {
        start();
        return port_.get_future().get();
    }

    bool tls() const { return tls_; }

    std::vector<Request> requests() const
    {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

protected:
    void run() override
    {
        // Created inside run() so that the server and its sockets belong to this thread and its
        // event loop.
        std::unique_ptr<QTcpServer> server;
        if (tls_) {
            auto sslServer = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(certificate_, QSsl::Pem));
            configuration.setPrivateKey(QSslKey(key_, QSsl::Ec, QSsl::Pem));
            sslServer->setSslConfiguration(configuration);
            server = std::move(sslServer);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), [this, &server] {
            // One signal may stand for several waiting connections, so the queue is drained.
            while (QTcpSocket* socket = server->nextPendingConnection())
                serve(socket);
        });
        // Port 0 lets the system pick a free one, so servers can run side by side.
        if (!server->listen(QHostAddress::LocalHost, 0)) {
            port_.set_exception(std::make_exception_ptr(std::runtime_error(server->errorString().toStdString())));
            return;
        }
        port_.set_value(server->serverPort());
        exec();
    }

private:
    void serve(QTcpSocket* socket)
    {
        // Shared by the handler's copies and freed with them when the socket goes. A request may
        // arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            Request request;
            if (!parse(*buffer, request))
                return;
            buffer->clear();
            {
                // Recorded before the reply is written, so a client that has its answer finds the
                // request in the list.
                const std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (!reply_.answer)
                return;
            socket->write("HTTP/1.1 " + QByteArray::number(reply_.status) + ' ' + reason(reply_.status) +
                          "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(reply_.body.size()) + "\r\nConnection: close\r\n\r\n" + reply_.body);
            // Closes only after the pending bytes have been written.
            socket->disconnectFromHost();
        });
    }

    Reply reply_;
    bool tls_ = false;
    QByteArray certificate_;
    QByteArray key_;
    std::promise<quint16> port_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

// Relies on thread_ being declared before port_, as its initialiser uses the thread.
LocalHttpServer::LocalHttpServer(Reply reply, const SelfSignedCertificate* certificate)
    : thread_(std::make_unique<Thread>(std::move(reply), certificate)), port_(thread_->startListening())
{
}

LocalHttpServer::~LocalHttpServer()
{
    // A QThread must not be destroyed while running, hence the wait after quit().
    thread_->quit();
    thread_->wait();
}

QUrl LocalHttpServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(thread_->tls() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port_);
    url.setPath(path);
    return url;
}

std::vector<Request> LocalHttpServer::requests() const
{
    return thread_->requests();
}

}  // namespace testserver
