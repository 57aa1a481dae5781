#pragma once

#include <QString>
#include <QStringList>

// The SQL text of the lookup dialogs: the caller's SELECT wrapped in an outer
// query with the clause markers, and the one-line search condition. The
// typed value only ever reaches the statement as a quoted string literal.
namespace framework::lookup {

// The search operators, each with the caption its list shows.
enum class SearchOperator {
    Iniciado,   // LIKE 'value%'
    Finalizado, // LIKE '%value'
    Contendo,   // LIKE '%value%'
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente,
};
QString operatorCaption(SearchOperator op);

// How the letters of the search text and of the column are compared.
enum class SearchCase {
    Maiusculas, // both in upper case
    Minusculas, // both in lower case
    Identico,   // as typed
};

// The text as an SQL string literal: between single quotes, inner quotes doubled.
QString sqlLiteral(const QString& value);

// The typed text as the search compares it. The column is converted by the
// database's Upper or Lower, which convert every letter (accented ones too),
// so the text is converted the same way: "são paulo" finds "SÃO PAULO".
QString searchValue(const QString& typed, SearchCase searchCase);

// The search line: WHERE, the column expression and the predicate, e.g.
//   WHERE Upper("Razão Social") LIKE '%SILVA%'
// `typed` is converted by `searchCase` and trimmed of blanks at both ends.
QString searchLine(const QString& fieldName, SearchOperator op, SearchCase searchCase, const QString& typed);

// The lookup's text: "SELECT * FROM (", the caller's SELECT as one line, ")",
// the WHERE marker, the ORDER BY marker and, when `orderField` is not blank,
// ORDER BY "orderField".
QStringList lookupStatement(const QString& callerSql, const QString& orderField = {});

} // namespace framework::lookup
