#include "qtsqldriver.h"

#include "platform/db/databaseerror.h"
#include "platform/db/valueconversion.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

namespace {

QAtomicInt connectionCounter;

[[noreturn]] void throwSqlError(const QSqlError& error)
{
    // The server's own text ("ORA-00001: ...") is what callers translate.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw DatabaseError(text.trimmed(), error.nativeErrorCode().toInt());
}

FieldType fieldTypeOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// Oracle's client describes NUMBER, FLOAT and the binary floats by these
// type codes (SQLT_INT, SQLT_FLT, SQLT_NUM, SQLT_VNU, SQLT_UIN, SQLT_BFLOAT,
// SQLT_BDOUBLE, SQLT_IBFLOAT, SQLT_IBDOUBLE). Qt's Oracle driver reads them
// as text in its high-precision mode, so that no integer goes through a
// double (9007199254740993 would come back as ...992); the cursor turns the
// text into the exact number.
bool isOracleNumber(const QSqlField& field)
{
    switch (field.typeID()) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 21:
    case 22:
    case 68:
    case 100:
    case 101:
        return field.metaType().id() == QMetaType::QString;
    default:
        return false;
    }
}

bool isOracle(const QSqlQuery& query) { return query.driver() && query.driver()->dbmsType() == QSqlDriver::Oracle; }

// A savepoint name goes into the SQL text unquoted (servers differ in how
// they quote one), so only a plain identifier is taken.
const QString& plainName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    if (!identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid savepoint name '%1'").arg(name));
    return name;
}

// Prepares and runs a statement; its values go in by position.
void run(QSqlQuery& query, const SqlStatement& statement)
{
    if (!query.prepare(statement.text))
        throwSqlError(query.lastError());
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    if (!query.exec())
        throwSqlError(query.lastError());
}

class QtSqlCursor final : public Cursor {
public:
    explicit QtSqlCursor(QSqlQuery query) : query_(std::move(query))
    {
        const QSqlRecord record = query_.record();
        const bool oracle = isOracle(query_);
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            ColumnInfo info;
            info.name = field.name();
            info.type = fieldTypeOf(field);
            info.nativeType = QString::fromLatin1(field.metaType().name());
            info.size = field.length() > 0 ? field.length() : 0;
            info.precision = field.precision() > 0 ? field.precision() : 0;
            const bool number = oracle && isOracleNumber(field);
            if (number) {
                // Oracle's driver gives the precision as the length and the scale as the precision.
                info.nativeType = QStringLiteral("NUMBER");
                info.precision = field.length() > 0 && field.length() < 38 ? field.length() : 0;
                info.scale = std::max(field.precision(), 0);
                info.size = 0;
                info.type = info.precision > 0 && info.precision <= 18 && field.precision() == 0 ? FieldType::Integer
                                                                                                  : FieldType::Float;
            }
            numberAsText_.push_back(number);
            columns_.push_back(info);
        }
    }

    const QVector<ColumnInfo>& columns() const override { return columns_; }

    int fetch(RowWriter& writer, std::vector<Row>& out, int maxRows) override
    {
        int fetched = 0;
        while (fetched < maxRows && !done_) {
            if (!query_.next()) {
                if (query_.lastError().isValid())
                    throwSqlError(query_.lastError());
                done_ = true;
                query_.finish();
                break;
            }
            writer.beginRow();
            for (int c = 0; c < columns_.size(); ++c)
                writer.addValue(numberAsText_[static_cast<std::size_t>(c)] ? variantToNumber(query_.value(c)) : query_.value(c));
            out.push_back(writer.endRow());
            ++fetched;
        }
        return fetched;
    }

private:
    QSqlQuery query_;
    QVector<ColumnInfo> columns_;
    std::vector<bool> numberAsText_;
    bool done_ = false;
};

}  // namespace

QtSqlConnection::QtSqlConnection(const Settings& settings)
    : connectionName_(QStringLiteral("korva-qtsql-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.qtDriver, connectionName_);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DatabaseError(QStringLiteral("Qt SQL driver '%1' is not available").arg(settings.qtDriver));
    }
    db.setDatabaseName(settings.databaseName);
    db.setHostName(settings.hostName);
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throwSqlError(error);
    }
}

QtSqlConnection::~QtSqlConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (inTransaction_)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QString QtSqlConnection::driverName() const
{
    return QSqlDatabase::database(connectionName_, false).driverName();
}

std::unique_ptr<Cursor> QtSqlConnection::open(const SqlStatement& statement)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    // Rows are read once, forward, in row sets: nothing to cache in Qt.
    query.setForwardOnly(true);
    // Oracle's numbers as text, exact (see isOracleNumber); other drivers give
    // their integers as such and their reals as doubles.
    query.setNumericalPrecisionPolicy(isOracle(query) ? QSql::HighPrecision : QSql::LowPrecisionDouble);
    run(query, statement);
    return std::make_unique<QtSqlCursor>(std::move(query));
}

std::int64_t QtSqlConnection::execute(const SqlStatement& statement)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    run(query, statement);
    return query.numRowsAffected();
}

void QtSqlConnection::startTransaction()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!db.transaction())
        throwSqlError(db.lastError());
    inTransaction_ = true;
}

void QtSqlConnection::commit()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!db.commit())
        throwSqlError(db.lastError());
    inTransaction_ = false;
}

void QtSqlConnection::rollback()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    inTransaction_ = false;
    if (!db.rollback())
        throwSqlError(db.lastError());
}

void QtSqlConnection::executeText(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    if (!query.exec(sql))
        throwSqlError(query.lastError());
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
    if (driverName() != QLatin1String("QOCI"))
        executeText(QStringLiteral("RELEASE SAVEPOINT ") + plainName(name));
}

std::unique_ptr<Connection> connectQtSql(const QStringList& params)
{
    QtSqlConnection::Settings settings;
    const QString driver = parameterValue(params, QStringLiteral("QT DRIVER"));
    if (!driver.isEmpty())
        settings.qtDriver = driver;
    settings.databaseName = parameterValue(params, QStringLiteral("SERVER NAME"));
    settings.hostName = parameterValue(params, QStringLiteral("HOST NAME"));
    bool portOk = false;
    const int port = parameterValue(params, QStringLiteral("PORT")).toInt(&portOk);
    settings.port = portOk ? port : -1;
    settings.userName = parameterValue(params, QStringLiteral("USER NAME"));
    settings.password = parameterValue(params, QStringLiteral("PASSWORD"));
    return std::make_unique<QtSqlConnection>(settings);
}

}  // namespace platform::db
