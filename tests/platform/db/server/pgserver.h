#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace pgtest {

// A PostgreSQL server of the distribution's packages that a test process
// starts for itself: a new cluster (initdb) in a temporary folder, listening
// only on a socket in that folder, small and without fsync. The destructor
// stops it and removes the folder; a test process killed outright takes its
// server with it (the server gets SIGINT when its parent dies), and the next
// start removes the folders such processes left behind.
//
// initdb and the server refuse to run as root: under root they run as the
// system user korva-pgtest (scripts/bootstrap.sh creates it), or nobody.
// The superuser is KORVA, connecting without a password through the socket.
class PgServer {
public:
    PgServer();  // throws std::runtime_error with initdb's or the server's log
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // The process's server, started on first use and stopped by stopShared
    // (the test programs' main calls it after the last test).
    static PgServer& shared();
    static void stopShared();

    const QString& socketDirectory() const { return folder_; }
    int port() const { return kPort; }
    static QString user() { return QStringLiteral("KORVA"); }

    // A new, empty database (UTF-8) with a name of its own.
    QString createDatabase();
    void dropDatabase(const QString& name);
    // Runs a statement as the superuser in database `database` (the
    // maintenance database when empty); throws with the server's text.
    void execute(const QString& sql, const QString& database = {});
    // The first column of the first row, read as the superuser through plain
    // Qt (QPSQL), past the layer under test; null when there is no row.
    QVariant scalar(const QString& sql, const QString& database = {});

    // The QTSQL parameters that log in to `database` through Qt's `qtDriver`
    // (QPSQL, or QODBC with the distribution's PostgreSQL ODBC driver).
    QStringList qtsqlParams(const QString& qtDriver, const QString& database) const;

    // The server's log (statements, errors) so far.
    QString log() const;

private:
    static constexpr int kPort = 5432;

    void start();
    void stop() noexcept;

    QString folder_;
    std::unique_ptr<QProcess> server_;
    int databaseCount_ = 0;
};

}  // namespace pgtest
