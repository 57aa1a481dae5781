#pragma once

#include "framework/filtervalues.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The filter part that the filter builder writes from its criteria rows.
namespace framework::filter {

struct Criterion {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;     // a field name of the list's query
    QString operador;  // one of kOperadores
    QString valor1;
    QString valor2;    // "ENTRE" only
};

// The operators offered, sorted.
const QStringList& operadores();

// The kind of a field of the list's query; none for a name it does not have.
using KindOf = std::function<std::optional<ValueKind>(const QString& campo)>;

// The lines of the filter part: none for no criteria; otherwise the WHERE
// marker line, "WHERE " and one line per criterion ("AND  \"CAMPO\" = 1").
// Values are trimmed and written as literals of their column's kind; throws
// InvalidDate for a value of a date column that is no date and
// InvalidCriterion for any other value, column, operator or connector that
// cannot be written.
QStringList criteriaLines(const std::vector<Criterion>& criteria, const KindOf& kindOf,
                          const platform::db::FormatSettings& workstation);

} // namespace framework::filter
