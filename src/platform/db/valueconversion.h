#pragma once

#include "fieldtype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform::db {

// Conversions shared by fields and parameters, as the screens' code reads
// values: Null reads as "" or 0, a whole number prints without decimals, a
// date-time prints as "dd/mm/yyyy" with the time only when it is not midnight.
QString variantToText(const QVariant& value);
double variantToFloat(const QVariant& value);        // throws DatabaseError for a text that is no number
qint64 variantToInteger(const QVariant& value);      // idem, and for a number past 64 bits
// A number as exactly as the layer holds it: a whole number within 64 bits
// as qint64 (9007199254740993 stays itself, which a double cannot hold),
// any other as a double. Throws DatabaseError for a text that is no number
// and for a whole number past 64 bits that a double does not hold digit for
// digit, never rounding it silently.
QVariant variantToNumber(const QVariant& value);
QDateTime variantToDateTime(const QVariant& value);  // throws for a text that is no date; Null gives a null QDateTime

// The value as stored in a field of the given type: qint64, double, QString,
// QByteArray or QDateTime (a Float field holds whole numbers as qint64, see
// variantToNumber); Null stays Null and so does an empty text given to
// a number or date. Throws DatabaseError naming the value when it cannot convert.
QVariant convertToFieldType(const QVariant& value, FieldType type);

// The dataset layer's messages to the user. Portuguese until the kit's
// language dispatcher gives them in the session's language.
struct DataTexts {
    // A text that is no number or date ("%1" stands for the text), when
    // typing cannot reach a field.
    QString notAFloat = QStringLiteral("'%1' não é um valor numérico válido");
    QString notAnInteger = QStringLiteral("'%1' não é um número inteiro válido");
    QString notADateTime = QStringLiteral("'%1' não é uma data e hora válida");
    // A row's insert, modify or delete that changed no row or several ("%1"
    // stands for how many), when a save stops on it.
    QString rowsChanged = QStringLiteral("O registro não foi gravado: a instrução alterou %1 registros em vez de um. "
                                         "Ele pode ter sido alterado ou excluído por outro usuário.");
};
const DataTexts& dataTexts();
void setDataTexts(const DataTexts& texts);

}  // namespace platform::db
