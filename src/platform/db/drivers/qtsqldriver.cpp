#include "qtsqldriver.h"

#include "qtsqlcursor.h"

#include "platform/db/databaseerror.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <utility>

namespace platform::db {

namespace {

QAtomicInt connectionCounter;

// A savepoint name goes into the SQL text unquoted (servers differ in how
// they quote one), so only a plain identifier is taken.
const QString& plainName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    if (!identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid savepoint name '%1'").arg(name));
    return name;
}

// Opens the connection of a session of its own under `name`, or throws
// leaving nothing registered with Qt.
QSqlDatabase openOwnDatabase(const QtSqlConnection::Settings& settings, const QString& name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.qtDriver, name);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(QStringLiteral("Qt SQL driver '%1' is not available").arg(settings.qtDriver));
    }
    db.setDatabaseName(settings.databaseName);
    db.setHostName(settings.hostName);
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(settings.connectOptions);
    if (!db.open()) {
        const DatabaseError error = qtsql::Flavour(db).toDatabaseError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw error;
    }
    return db;
}

QString nextConnectionName()
{
    return QStringLiteral("korva-qtsql-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

}  // namespace

QtSqlConnection::QtSqlConnection(const Settings& settings)
    : connectionName_(nextConnectionName())
    , owned_(true)
    , flavour_(openOwnDatabase(settings, connectionName_))
{
    const QString bound = flavour_.lockTimeoutStatement(settings.lockTimeoutMilliseconds);
    if (settings.lockTimeoutMilliseconds > 0 && !bound.isEmpty()) {
        try {
            executeText(bound);
        } catch (...) {
            QSqlDatabase::database(connectionName_, false).close();
            QSqlDatabase::removeDatabase(connectionName_);
            throw;
        }
    }
}

QtSqlConnection::QtSqlConnection(Borrowed, const QString& connectionName)
    : connectionName_(connectionName)
    , owned_(false)
    , flavour_(QSqlDatabase::database(connectionName, false))
{
}

std::shared_ptr<QtSqlConnection> QtSqlConnection::borrow(const QString& connectionName)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid())
        throw DatabaseError(QStringLiteral("There is no Qt SQL connection named '%1'").arg(connectionName));
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("The Qt SQL connection '%1' is not open").arg(connectionName));
    return std::shared_ptr<QtSqlConnection>(new QtSqlConnection(Borrowed{}, connectionName));
}

QtSqlConnection::~QtSqlConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        // A transaction of ours left open is undone; the host's session and
        // its own work stay as they are.
        if (inTransaction_ && lost_.isEmpty() && db.isOpen())
            db.rollback();
        if (owned_)
            db.close();
    }
    if (owned_)
        QSqlDatabase::removeDatabase(connectionName_);
}

QString QtSqlConnection::driverName() const
{
    return flavour_.driverName();
}

QSqlDatabase QtSqlConnection::session()
{
    if (!lost_.isEmpty())
        throw DatabaseError(lost_);
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!db.isValid())
        throw DatabaseError(QStringLiteral("The host's Qt SQL connection '%1' no longer exists").arg(connectionName_));
    if (!db.isOpen()) {
        if (!owned_)
            throw DatabaseError(QStringLiteral("The host's Qt SQL connection '%1' is closed").arg(connectionName_));
        lost_ = QStringLiteral("The connection to the database was lost");
        inTransaction_ = false;
        throw DatabaseError(lost_);
    }
    return db;
}

QSqlDatabase QtSqlConnection::freeSession()
{
    QSqlDatabase db = session();
    if (streaming_)
        std::exchange(streaming_, nullptr)->bufferRemainingRows();
    return db;
}

void QtSqlConnection::fail(const QSqlError& error, const QSqlDatabase& database)
{
    // Qt's PostgreSQL driver closes a connection the server dropped; the
    // others tell it by their error codes.
    const bool gone = flavour_.lostConnection(error) || !database.isOpen();
    const DatabaseError reported = flavour_.toDatabaseError(error, gone);
    if (gone) {
        // A session of our own stays lost; the host may open its connection
        // again, and the plug-in goes on in the new session.
        if (owned_)
            lost_ = reported.message();
        inTransaction_ = false;
        streaming_ = nullptr;
    }
    throw reported;
}

// Prepares and runs a statement, its values bound by position. A statement
// without values runs as it is: servers prepare only some kinds of statement
// (PostgreSQL no DDL), and Qt then looks for no placeholders in it.
void QtSqlConnection::run(QSqlQuery& query, const SqlStatement& statement)
{
    if (statement.values.isEmpty()) {
        if (!query.exec(statement.text))
            fail(query.lastError(), QSqlDatabase::database(connectionName_, false));
        return;
    }
    if (!query.prepare(qtsql::withoutComments(statement.text)))
        fail(query.lastError(), QSqlDatabase::database(connectionName_, false));
    for (const QVariant& value : statement.values)
        query.addBindValue(flavour_.bindable(value));
    if (!query.exec())
        fail(query.lastError(), QSqlDatabase::database(connectionName_, false));
}

std::unique_ptr<Cursor> QtSqlConnection::open(const SqlStatement& statement)
{
    QSqlQuery query(freeSession());
    // Rows are read once, forward, in row sets: nothing to cache in Qt.
    query.setForwardOnly(true);
    // Exact numbers as text, turned into the exact value by the cursor.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    run(query, statement);
    if (!flavour_.streamsResults())
        return std::make_unique<qtsql::QtSqlCursor>(std::move(query), flavour_, nullptr);
    auto cursor = std::make_unique<qtsql::QtSqlCursor>(std::move(query), flavour_, [this] { streaming_ = nullptr; });
    streaming_ = cursor.get();
    return cursor;
}

std::int64_t QtSqlConnection::execute(const SqlStatement& statement)
{
    QSqlQuery query(freeSession());
    run(query, statement);
    return query.numRowsAffected();
}

void QtSqlConnection::startTransaction()
{
    QSqlDatabase db = freeSession();
    if (!db.transaction())
        fail(db.lastError(), db);
    inTransaction_ = true;
}

void QtSqlConnection::commit()
{
    QSqlDatabase db = freeSession();
    if (!db.commit())
        fail(db.lastError(), db);
    inTransaction_ = false;
}

void QtSqlConnection::rollback()
{
    // A lost session's transaction was undone by the server.
    if (!lost_.isEmpty()) {
        inTransaction_ = false;
        return;
    }
    QSqlDatabase db = freeSession();
    inTransaction_ = false;
    if (!db.rollback())
        fail(db.lastError(), db);
}

void QtSqlConnection::executeText(const QString& sql)
{
    QSqlQuery query(freeSession());
    if (!query.exec(sql))
        fail(query.lastError(), QSqlDatabase::database(connectionName_, false));
}

void QtSqlConnection::savepoint(const QString& name)
{
    executeText(QStringLiteral("SAVEPOINT ") + plainName(name));
}

void QtSqlConnection::rollbackToSavepoint(const QString& name)
{
    executeText(QStringLiteral("ROLLBACK TO SAVEPOINT ") + plainName(name));
}

void QtSqlConnection::releaseSavepoint(const QString& name)
{
    // Oracle has no RELEASE: its savepoints end with the transaction.
    if (!flavour_.oracle())
        executeText(QStringLiteral("RELEASE SAVEPOINT ") + plainName(name));
}

std::unique_ptr<Connection> connectQtSql(const QStringList& params)
{
    return connectQtSqlWith(parameterValue(params, QStringLiteral("QT DRIVER")), params);
}

std::unique_ptr<Connection> connectQtSqlWith(const QString& qtDriver, const QStringList& params)
{
    QtSqlConnection::Settings settings;
    if (!qtDriver.isEmpty())
        settings.qtDriver = qtDriver;
    settings.databaseName = parameterValue(params, QStringLiteral("SERVER NAME"));
    settings.hostName = parameterValue(params, QStringLiteral("HOST NAME"));
    bool portOk = false;
    const int port = parameterValue(params, QStringLiteral("PORT")).toInt(&portOk);
    settings.port = portOk ? port : -1;
    settings.userName = parameterValue(params, QStringLiteral("USER NAME"));
    settings.password = parameterValue(params, QStringLiteral("PASSWORD"));
    settings.connectOptions = parameterValue(params, QStringLiteral("QT OPTIONS"));
    const QString lockTimeout = parameterValue(params, QStringLiteral("LOCK TIMEOUT")).trimmed();
    if (!lockTimeout.isEmpty()) {
        bool ok = false;
        const double seconds = lockTimeout.toDouble(&ok);
        if (!ok || seconds < 0 || seconds > 86400)
            throw DatabaseError(QStringLiteral("LOCK TIMEOUT takes seconds, not '%1'").arg(lockTimeout));
        settings.lockTimeoutMilliseconds = static_cast<int>(std::lround(seconds * 1000));
    }
    return std::make_unique<QtSqlConnection>(settings);
}

ConnectionHandle registerQtSqlConnection(const QString& connectionName)
{
    return registerConnection(QtSqlConnection::borrow(connectionName));
}

}  // namespace platform::db
