#include "ftpsserver.h"

#include <QDeadlineTimer>

#include <stdexcept>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

namespace {

// The distribution's interpreter, which has pyftpdlib and cryptography.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kScript = QStringLiteral(FTPS_SERVER_SCRIPT);

QString output(QProcess& process)
{
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

}  // namespace

const TestCertificates& TestCertificates::shared()
{
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder for the test certificates");
    QProcess maker;
    maker.start(kPython, {kScript, QStringLiteral("certificates"), folder_.path()});
    if (!maker.waitForFinished(60000) || maker.exitStatus() != QProcess::NormalExit || maker.exitCode() != 0)
        throw std::runtime_error("making the test certificates failed: " + output(maker).toStdString());
}

FtpsServer::FtpsServer(const Options& options)
    : process_(std::make_unique<QProcess>())
{
    const TestCertificates& certificates = TestCertificates::shared();
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList arguments{kScript,
                          QStringLiteral("serve"),
                          QStringLiteral("--cert"),
                          certificates.path(options.certificate) + QStringLiteral(".crt"),
                          QStringLiteral("--key"),
                          certificates.path(options.certificate) + QStringLiteral(".key"),
                          QStringLiteral("--mode"),
                          options.implicit ? QStringLiteral("implicit") : QStringLiteral("explicit"),
                          QStringLiteral("--user"),
                          options.user,
                          QStringLiteral("--password"),
                          options.password};
    if (!options.directUser.isEmpty())
        arguments << QStringLiteral("--direct-user") << options.directUser;
    process_->start(kPython, arguments);
    const QDeadlineTimer deadline(30000);
    while (!process_->canReadLine()) {
        if (deadline.hasExpired() || !process_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            const QString text = output(*process_);
            process_->kill();
            process_->waitForFinished();
            throw std::runtime_error("the FTP test server did not start: " + text.toStdString());
        }
    }
    const QString first = QString::fromUtf8(process_->readLine()).trimmed();
    if (!first.startsWith(QStringLiteral("PORT ")))
        throw std::runtime_error("unexpected first line of the FTP test server: " + first.toStdString());
    port_ = first.mid(5).toInt();
}

FtpsServer::~FtpsServer()
{
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished();
    }
}

QStringList FtpsServer::commands()
{
    // The server prints a command before it answers it: what a finished
    // client sent is there, but may not have been read yet.
    process_->waitForReadyRead(200);
    while (process_->canReadLine()) {
        const QString line = QString::fromUtf8(process_->readLine()).trimmed();
        if (line.startsWith(QStringLiteral("CMD ")))
            commands_ << line.mid(4).trimmed();
    }
    return commands_;
}

SilentPort::SilentPort()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        throw std::runtime_error("no socket for the silent port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        throw std::runtime_error("the silent port could not listen");
    }
    port_ = ntohs(address.sin_port);
}

SilentPort::~SilentPort()
{
    ::close(socket_);
}

}  // namespace nettest
