#include "qtsqlflavour.h"

#include "platform/db/parameterparser.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <array>

namespace platform::db::qtsql {

namespace {

// ORA-00028 session killed, ORA-01012 not logged on, ORA-02396 idle time
// exceeded, ORA-03113 end-of-file on the channel, ORA-03114 not connected,
// ORA-03135 connection lost contact. Qt's Oracle driver and Oracle's ODBC
// driver both give the ORA number as the native code.
constexpr std::array kOracleLostSession{28, 1012, 2396, 3113, 3114, 3135};
// ORA-00054 resource busy (NOWAIT or timeout), ORA-30006 WAIT timeout expired.
constexpr std::array kOracleLockTimeout{54, 30006};

bool oneOf(int code, const auto& codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Qt's PostgreSQL driver gives the SQLSTATE as the native code.
QString sqlState(const QSqlError& error) { return error.nativeErrorCode(); }

}  // namespace

Flavour::Flavour(const QSqlDatabase& database)
    : driverName_(database.driverName())
    , dbms_(database.driver() ? database.driver()->dbmsType() : QSqlDriver::UnknownDbms)
{
}

QString Flavour::lockTimeoutStatement(int milliseconds) const
{
    if (dbms_ == QSqlDriver::PostgreSQL)
        return QStringLiteral("SET lock_timeout = %1").arg(milliseconds);
    return {};
}

QVariant Flavour::bindable(const QVariant& value) const
{
    if (driverName_ != QLatin1String("QPSQL") || value.isNull())
        return value;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return value;
}

bool Flavour::lostConnection(const QSqlError& error) const
{
    if (oracle())
        return oneOf(error.nativeErrorCode().toInt(), kOracleLostSession);
    if (driverName_ == QLatin1String("QPSQL")) {
        // Class 08: connection exception; 57P01-57P03: the server shut the session down.
        const QString state = sqlState(error);
        return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
               state == QLatin1String("57P02") || state == QLatin1String("57P03");
    }
    return false;
}

bool Flavour::lockTimeout(const QSqlError& error) const
{
    if (oracle())
        return oneOf(error.nativeErrorCode().toInt(), kOracleLockTimeout);
    if (driverName_ == QLatin1String("QPSQL"))
        return sqlState(error) == QLatin1String("55P03");
    return false;
}

DatabaseError Flavour::toDatabaseError(const QSqlError& error, bool sessionGone) const
{
    // The server's own text ("ORA-00001: ...") is what callers translate.
    QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The Qt SQL driver %1 reported a failure without a reason").arg(driverName_);
    if (sessionGone || lostConnection(error))
        text = QStringLiteral("The connection to the database was lost; the server undid its open transaction: ") + text;
    else if (lockTimeout(error))
        text = QStringLiteral("Gave up waiting for data that another session keeps locked: ") + text;
    return DatabaseError(text, error.nativeErrorCode().toInt());
}

QString withoutComments(const QString& sql)
{
    QString result;
    result.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype end = endOfQuoteOrComment(sql, i);
        if (end == i) {
            result += sql.at(i++);
            continue;
        }
        const QStringView part = QStringView(sql).mid(i, end - i);
        const bool hint = part.startsWith(QLatin1String("/*+"));
        if (part.startsWith(QLatin1String("/*")) && !hint)
            result += QLatin1Char(' ');
        else if (!part.startsWith(QLatin1String("--")))
            result += part;  // a quoted text or a hint; a line comment goes, its line break stays
        i = end;
    }
    return result;
}

}  // namespace platform::db::qtsql
