#pragma once

#include <QString>

namespace framework::lookup {

// The word-search lookup's ordering by a clicked column, written into the
// statement by its keywords rather than by the clause markers (its callers'
// statements carry none). `text` is the statement with every line ending in
// a line break. The text is cut at the first "where" and the first
// "order by" (any case); the condition is kept, the old ordering dropped, and
//   order by "FIELD" ASC /* ORDER ASC */   or   order by "FIELD" DESC /* ORDER DESC */
// appended: descending when the text holds the ascending clause of that
// column, so repeated clicks alternate. When the old ordering was exactly
// the quoted column name, no ordering is appended.
QString toggledOrdering(const QString& text, const QString& fieldName);

} // namespace framework::lookup
