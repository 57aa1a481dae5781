/*
 * Runs a private PostgreSQL server for the test process, in a temporary folder that holds its
 * data, its log and its socket. The first call of shared() clears old folders, creates a new one,
 * runs initdb, starts the server and waits until a connection opens. After that, databases are
 * created and dropped and statements run over short-lived administrative connections, while
 * qtsqlParams describes the same socket to the layer under test. Failures are thrown as
 * runtime_error. stopShared() shuts the server down and removes the folder.
 */
#include "pgserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

#include <grp.h>

namespace pgtest {

namespace {

// createFolder puts the process id and a dash after this prefix, and removeAbandonedFolders reads
// the id back from there, so the two must change together.
const QString kFolderPrefix = QStringLiteral("korva-pgtest-");

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// The newest version's programs under /usr/lib/postgresql/<version>/bin,
// where Debian puts them, else the ones on the PATH.
QString serverProgram(const QString& name)
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList entries = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, newest first: as text, 9.6 would come before 16. A name that is no number
    // counts as 0 and goes last.
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
    for (const QString& version : entries) {
        const QString path = versions.filePath(version + QStringLiteral("/bin/") + name);
        // A version folder without this program is passed over, as when only its client tools are
        // installed.
        if (QFileInfo(path).isExecutable())
            return path;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (onPath.isEmpty())
        fail(QStringLiteral("PostgreSQL's %1 was not found: run scripts/bootstrap.sh (package postgresql)").arg(name));
    return onPath;
}

// Who runs initdb and the server: ourselves, or under root an unprivileged
// system user, since both refuse to run as root.
struct ServerAccount {
    // While this is false the ids below mean nothing and the child keeps the user it has.
    bool switchUser = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

ServerAccount serverAccount()
{
    ServerAccount account;
    if (geteuid() != 0)
        return account;
    // The dedicated user is preferred, and nobody is the fallback.
    for (const char* name : {"korva-pgtest", "nobody"}) {
        // getpwnam returns storage it may reuse, so the ids are copied. The lookup belongs here,
        // in the parent, since it is not allowed between fork and exec.
        if (const passwd* entry = getpwnam(name)) {
            account.switchUser = true;
            account.uid = entry->pw_uid;
            account.gid = entry->pw_gid;
            return account;
        }
    }
    fail(QStringLiteral("No unprivileged user to run PostgreSQL as: run scripts/bootstrap.sh"));
}

// Runs in the child between fork and exec: only async-signal-safe calls.
// The parent-death signal is set after the change of user, which clears it.
void prepareChild(ServerAccount account, pid_t parent)
{
    // The order matters: after setuid the process may no longer change its groups. _exit skips the
    // exit handlers and buffers inherited from the parent.
    if (account.switchUser && (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0))
        _exit(126);
    // SIGINT is PostgreSQL's fast shutdown: a killed test stops its server.
    if (prctl(PR_SET_PDEATHSIG, SIGINT) != 0 || getppid() != parent)
        _exit(126);
}

void configure(QProcess& process, const QString& program, const QStringList& arguments, const QString& folder)
{
    const ServerAccount account = serverAccount();
    // Taken before the fork. A parent that dies before the child has asked for its death signal
    // would never trigger it; the child notices by comparing getppid() with this number, and
    // exits.
    const pid_t parent = getpid();
    const QString logFile = QDir(folder).filePath(QStringLiteral("server.log"));
    process.setProgram(program);
    process.setArguments(arguments);
    // Its own folder: the caller's may be closed to the server's user.
    process.setWorkingDirectory(folder);
    // initdb and the server share this file, so both append to it and log() shows the output of
    // both.
    process.setStandardOutputFile(logFile, QIODevice::Append);
    process.setStandardErrorFile(logFile, QIODevice::Append);
    process.setChildProcessModifier([account, parent] { prepareChild(account, parent); });
    // The server takes its locale from here; messages stay in English.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(environment);
}

QString readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives an empty text, so a missing log does not replace the error
    // being reported.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Short and fixed: a socket's path has room for about a hundred characters.
QString baseFolder()
{
    // With 60 characters here, the folder's name adds up to 28 and the socket's about 15, which
    // makes 103 and stays under Linux's limit of 108 bytes.
    const QString temp = QDir::tempPath();
    return temp.size() <= 60 ? temp : QStringLiteral("/tmp");
}

// Folders of test processes that no longer run; their servers went with them.
void removeAbandonedFolders()
{
    QDir base(baseFolder());
    for (const QString& entry : base.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // From korva-pgtest-4321-a1B2c3 this takes 4321.
        const pid_t owner = entry.mid(kFolderPrefix.size()).section(QLatin1Char('-'), 0, 0).toInt(&ok);
        // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; a refusal
        // for lack of permission means it lives under another user, and its folder stays. Zero and
        // negative numbers would address process groups.
        if (ok && owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
            QDir(base.filePath(entry)).removeRecursively();
    }
}

QString createFolder(const ServerAccount& account)
{
    // mkdtemp writes the final name over the X's, so it needs this writable buffer. The folder is
    // open to its owner only, hence the change of owner below.
    QByteArray path = QDir(baseFolder()).filePath(kFolderPrefix + QString::number(getpid()) + QStringLiteral("-XXXXXX")).toLocal8Bit();
    if (!mkdtemp(path.data()))
        fail(QStringLiteral("Cannot create a folder for the test server in %1").arg(baseFolder()));
    if (account.switchUser && chown(path.constData(), account.uid, account.gid) != 0)
        fail(QStringLiteral("Cannot give the test server's folder to its user"));
    return QString::fromLocal8Bit(path);
}

// Connection names must be unique in the process while they live.
class AdminConnection {
public:
    // A failure to connect is kept in error_ instead of thrown, because start() tries repeatedly
    // while the server comes up.
    AdminConnection(const PgServer& server, const QString& database)
        : name_(QStringLiteral("pgtest-admin-%1").arg(++counter_))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        db.setHostName(server.socketDirectory());
        db.setPort(server.port());
        db.setUserName(PgServer::user());
        db.setDatabaseName(database.isEmpty() ? QStringLiteral("postgres") : database);
        if (!db.open())
            error_ = db.lastError().text();
    }
    ~AdminConnection()
    {
        // The false keeps Qt from reopening the connection just to close it. The temporary handle
        // is gone at the end of the statement, as removeDatabase requires that none be in use.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    AdminConnection(const AdminConnection&) = delete;
    AdminConnection& operator=(const AdminConnection&) = delete;

    bool opened() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    void execute(const QString& sql) const
    {
        if (!opened())
            fail(error_);
        QSqlQuery query(QSqlDatabase::database(name_, false));
        // Both texts are given to one arg call, so a %2 inside the statement itself is not
        // mistaken for a place to fill.
        if (!query.exec(sql))
            fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
    }

    QVariant scalar(const QString& sql) const
    {
        if (!opened())
            fail(error_);
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (!query.exec(sql))
            fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
        // No row gives an invalid QVariant. Only the first column of the first row is read.
        return query.next() ? query.value(0) : QVariant();
    }

private:
    static inline int counter_ = 0;
    QString name_;
    QString error_;
};

std::unique_ptr<PgServer>& sharedServer()
{
    static std::unique_ptr<PgServer> server;
    return server;
}

}  // namespace

PgServer::PgServer()
{
    removeAbandonedFolders();
    // Outside the try: if this throws, there is no server or folder name yet to clean up.
    folder_ = createFolder(serverAccount());
    try {
        start();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the process and the folder are
        // cleaned up here before the error goes on.
        stop();
        throw;
    }
}

PgServer::~PgServer()
{
    stop();
}

PgServer& PgServer::shared()
{
    // If starting fails, the pointer stays empty and the next caller tries again from the
    // beginning.
    std::unique_ptr<PgServer>& server = sharedServer();
    if (!server)
        server = std::make_unique<PgServer>();
    return *server;
}

void PgServer::stopShared()
{
    // Does nothing when no test asked for the server.
    sharedServer().reset();
}

void PgServer::start()
{
    // A folder of its own below folder_, since initdb refuses a directory that is not empty and
    // server.log already lies in the outer one.
    const QString data = QDir(folder_).filePath(QStringLiteral("data"));

    QProcess initdb;
    // With trust authentication no password is asked for, which is why neither AdminConnection nor
    // qtsqlParams gives one.
    configure(initdb, serverProgram(QStringLiteral("initdb")),
              {QStringLiteral("-D"), data, QStringLiteral("-U"), user(), QStringLiteral("--auth=trust"),
               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
              folder_);
    initdb.start();
    if (!initdb.waitForFinished(120000) || initdb.exitStatus() != QProcess::NormalExit || initdb.exitCode() != 0)
        fail(QStringLiteral("initdb failed:\n") + log());

    // Small and fast: a few connections, little shared memory, nothing
    // flushed to disk, only the socket in our folder.
    server_ = std::make_unique<QProcess>();
    // An empty listen_addresses turns TCP off, so the port merely names the socket file. Test
    // processes running at once can share kPort because each has its own folder.
    configure(*server_, serverProgram(QStringLiteral("postgres")),
              {QStringLiteral("-D"), data, QStringLiteral("-k"), folder_, QStringLiteral("-p"), QString::number(kPort),
               QStringLiteral("-c"), QStringLiteral("listen_addresses="),
               QStringLiteral("-c"), QStringLiteral("shared_buffers=16MB"),
               QStringLiteral("-c"), QStringLiteral("max_connections=40"),
               QStringLiteral("-c"), QStringLiteral("fsync=off"),
               QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"),
               QStringLiteral("-c"), QStringLiteral("full_page_writes=off"),
               QStringLiteral("-c"), QStringLiteral("log_line_prefix=[%p] "),
               QStringLiteral("-c"), QStringLiteral("log_min_messages=warning"),
               QStringLiteral("-c"), QStringLiteral("TimeZone=UTC")},
              folder_);
    server_->start();
    // Started means only that the program runs; it accepts connections later, which the loop below
    // waits for.
    if (!server_->waitForStarted(10000))
        fail(QStringLiteral("The PostgreSQL server did not start: ") + server_->errorString());

    QElapsedTimer waited;
    waited.start();
    while (true) {
        // A fresh connection on each turn, every 50 ms for up to 30 seconds; the destructor
        // removes the failed one.
        AdminConnection probe(*this, {});
        if (probe.opened())
            return;
        if (server_->state() == QProcess::NotRunning)
            fail(QStringLiteral("The PostgreSQL server stopped:\n") + log());
        if (waited.elapsed() > 30000)
            fail(QStringLiteral("The PostgreSQL server did not accept connections: %1\n%2").arg(probe.error(), log()));
        QThread::msleep(50);
    }
}

void PgServer::stop() noexcept
{
    // Each step is harsher than the one before: fast shutdown with 20 seconds, immediate shutdown
    // with 5, then a kill. The process must be gone before its folder is removed.
    if (server_ && server_->state() != QProcess::NotRunning) {
        // Fast shutdown: sessions are ended, nothing is waited for.
        kill(static_cast<pid_t>(server_->processId()), SIGINT);
        if (!server_->waitForFinished(20000)) {
            kill(static_cast<pid_t>(server_->processId()), SIGQUIT);
            if (!server_->waitForFinished(5000)) {
                server_->kill();
                server_->waitForFinished(5000);
            }
        }
    }
    server_.reset();
    // The check matters: QDir of an empty path is the current directory, which would be deleted
    // instead.
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

QString PgServer::createDatabase()
{
    // The counter only grows, so a dropped database's name is not used again on this server.
    const QString name = QStringLiteral("korva_test_%1").arg(++databaseCount_);
    // template0 accepts no sessions, so no open connection can block the copy.
    execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' STRATEGY FILE_COPY").arg(name));
    return name;
}

void PgServer::dropDatabase(const QString& name)
{
    // FORCE ends sessions a test left open, which would otherwise make the server refuse. The
    // command runs from the postgres database, as a session cannot drop its own.
    execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

void PgServer::execute(const QString& sql, const QString& database)
{
    // The temporary connection lives until the end of this statement, so nothing set in one call,
    // such as a session setting, carries over to the next.
    AdminConnection(*this, database).execute(sql);
}

QVariant PgServer::scalar(const QString& sql, const QString& database)
{
    return AdminConnection(*this, database).scalar(sql);
}

QStringList PgServer::qtsqlParams(const QString& qtDriver, const QString& database) const
{
    if (qtDriver == QLatin1String("QODBC")) {
        // The whole connection in one string: no DSN to register.
        return {QStringLiteral("QT DRIVER=QODBC"),
                QStringLiteral("SERVER NAME=Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3")
                    .arg(folder_)
                    .arg(kPort)
                    .arg(database),
                QStringLiteral("USER NAME=") + user()};
    }
    // Here SERVER NAME is only the database. The host is a folder: libpq takes a name that begins
    // with a slash as the directory of the socket.
    return {QStringLiteral("QT DRIVER=") + qtDriver, QStringLiteral("SERVER NAME=") + database,
            QStringLiteral("HOST NAME=") + folder_, QStringLiteral("PORT=%1").arg(kPort),
            QStringLiteral("USER NAME=") + user()};
}

QString PgServer::log() const
{
    return readFile(QDir(folder_).filePath(QStringLiteral("server.log")));
}

}  // namespace pgtest
