#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Query;
}

// A query's SQL text seen as three parts: a base statement, a filter that
// starts at the WHERE marker line and an ordering that starts at the ORDER
// BY marker line. Screens filter and re-order their rows by editing the lines
// around the markers, never by parsing the statement.
namespace framework::clauses {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line that contains the marker; 0 when none does. Line 0
// never counts: 0 is the "not found" answer every caller relies on.
int lastMarkerLine(const QStringList& lines, const QString& marker);

// A field name as an Oracle quoted identifier: "NAME", inner quotes doubled.
QString quotedFieldName(const QString& name);

// The three parts of a text: the base statement, the filter (from the last
// WHERE marker line) and the ordering (from the last ORDER BY marker line).
// A WHERE marker after the ORDER BY marker belongs to the ordering.
struct ClauseParts {
    QStringList base;
    QStringList filter;
    QStringList ordering;
};
ClauseParts splitClauses(const QStringList& lines);

// Replaces the filter part (from the WHERE marker up to, not including, the
// ORDER BY marker) by the WHERE marker and `whereLines`. Without a WHERE
// marker the new part goes before the ORDER BY marker, or at the end.
QStringList replaceFilter(const QStringList& lines, const QStringList& whereLines);

// Replaces the ordering part (the ORDER BY marker and every line after it) by
// the ORDER BY marker and `orderLines`.
QStringList replaceOrdering(const QStringList& lines, const QStringList& orderLines);

// When an ordering rewrite adds the WHERE marker that a later filter needs.
enum class WhereMarkerRule {
    WhenTextHasNone,      // list form: only when no line holds the WHERE marker
    WhenNoOrderingMarker, // detail form: whenever there was no ORDER BY marker
};

// The text ordered by one column: the old ordering removed, the WHERE marker
// added by `rule`, then the ORDER BY marker and ORDER BY "FIELD" [direction].
QStringList orderedByField(const QStringList& lines, const QString& fieldName, const QString& direction,
                           WhereMarkerRule rule);

// Rewrites the query's text with orderedByField and opens it again, under the
// SQL-wait cursor. A database error reaches the caller with the new text kept.
void orderQueryByField(platform::db::Query& query, const QString& fieldName, const QString& direction,
                       WhereMarkerRule rule);

} // namespace framework::clauses
