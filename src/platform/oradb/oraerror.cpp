#include "oraerror.h"

#include <QStringList>

namespace platform::oradb {

db::DatabaseError oraError(int code, const QString& text)
{
    return db::DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

void raiseOra(int code, const QString& text)
{
    throw oraError(code, text);
}

int oraCodeOf(const QString& message)
{
    if (!message.startsWith(QLatin1String("ORA-")) || message.size() < 9)
        return 0;
    bool ok = false;
    const int code = message.mid(4, 5).toInt(&ok);
    return ok ? code : 0;
}

void raiseApplicationError(int code, const QString& text)
{
    if (code <= -20000 && code >= -20999)
        code = -code;  // Oracle's API takes the negative number
    if (code < 20000 || code > 20999)
        raiseOra(21000, QStringLiteral("error number argument to raise_application_error of %1 is out of range").arg(code));
    raiseOra(code, text);
}

void raiseInvalidIdentifier(const QString& name)
{
    raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(name));
}

void raiseNoSuchTable()
{
    raiseOra(942, QStringLiteral("table or view does not exist"));
}

db::DatabaseError tooDeep()
{
    return oraError(600, QStringLiteral("internal error code, arguments: [oradb], [statement nested too deeply]"));
}

db::DatabaseError sqliteError(const QString& message)
{
    if (const int code = oraCodeOf(message))
        return db::DatabaseError(message, code);
    static const QString noColumn = QStringLiteral("no such column: ");
    if (message.startsWith(noColumn)) {
        QStringList parts = message.mid(noColumn.size()).split(QLatin1Char('.'));
        for (QString& p : parts)
            p = p.toUpper();
        return oraError(904, QStringLiteral("\"%1\": invalid identifier").arg(parts.join(QStringLiteral("\".\""))));
    }
    // The rest of SQLite's own texts, each with the Oracle error that fits;
    // whatever is left still fails as an Oracle error, with SQLite's words.
    static const struct {
        const char* start;
        int code;
        const char* text;
    } others[] = {
        {"ambiguous column name", 918, "column ambiguously defined"},
        {"misuse of aggregate", 934, "group function is not allowed here"},
        {"aggregate functions are not allowed", 934, "group function is not allowed here"},
        {"misuse of window function", 934, "group function is not allowed here"},
        {"too many arguments on function", 939, "too many arguments for function"},
        {"wrong number of arguments to function", 909, "invalid number of arguments"},
        {"integer overflow", 1426, "numeric overflow"},
        {"string or blob too big", 1489, "result of string concatenation is too long"},
        {"database is locked", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
        {"database table is locked", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
        {"interrupted", 1013, "user requested cancel of current operation"},
        {"attempt to write a readonly database", 16000, "database open for read-only access"},
    };
    for (const auto& o : others)
        if (message.startsWith(QLatin1String(o.start)))
            return oraError(o.code, QString::fromLatin1(o.text));
    if (message.startsWith(QLatin1String("parser stack overflow")) || message.startsWith(QLatin1String("Expression tree is too large")))
        return tooDeep();
    if (message.contains(QLatin1String("sub-select returns")))
        return oraError(913, QStringLiteral("too many values"));
    return oraError(600, QStringLiteral("internal error code, arguments: [oradb], [%1]").arg(message));
}

}  // namespace platform::oradb
