#include "oraerror.h"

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

}  // namespace platform::oradb
