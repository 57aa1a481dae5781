#pragma once

#include <QString>

#include <cstdint>

namespace platform::oradb {

// Per-connection settings and state that Oracle keeps per session and that
// the SQL functions read (NLS settings, the user, the statement's clock).
struct SessionSettings {
    QString user = QStringLiteral("KORVA");
    // NLS_NUMERIC_CHARACTERS: decimal character, then group character.
    QChar decimalChar = QLatin1Char('.');
    QChar groupChar = QLatin1Char(',');
    // NLS_DATE_FORMAT, used where a date meets a text without an explicit format.
    QString dateFormat = QStringLiteral("DD-MON-RR");
    // NLS_DATE_LANGUAGE for month and day names: "AMERICAN" or "BRAZILIAN PORTUGUESE".
    QString dateLanguage = QStringLiteral("AMERICAN");
    // SYSDATE of the statement being run, in days since 1899-12-30, whole
    // seconds. The connection sets it before each statement so that every
    // SYSDATE of one statement gives the same value.
    double statementTime = 0.0;
};

}  // namespace platform::oradb
