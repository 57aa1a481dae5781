/*
 * Rewrites SQL held as a list of lines, in which marker lines separate the base, the filter and
 * the ordering. The functions on lists find the markers through lastMarkerLine and return new
 * lists; orderQueryByField puts such a list into a query and opens it.
 */
#include "framework/clausemarkers.h"

#include "platform/db/query.h"
#include "platform/ui/waitcursor.h"

namespace framework::clauses {

int lastMarkerLine(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        if (lines.at(i).contains(marker))
            return static_cast<int>(i);
    }
    return 0;
}

QString quotedFieldName(const QString& name)
{
    QString inner = name;
    // Doubles inner quotes, so a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

ClauseParts splitClauses(const QStringList& lines)
{
    const int where = lastMarkerLine(lines, kWhereMarker);
    const int order = lastMarkerLine(lines, kOrderByMarker);
    const qsizetype baseEnd = order > 0 ? order : lines.size();
    ClauseParts parts;
    parts.ordering = lines.mid(baseEnd);
    if (where > 0 && where < baseEnd) {
        parts.base = lines.mid(0, where);
        parts.filter = lines.mid(where, baseEnd - where);
    } else {
        parts.base = lines.mid(0, baseEnd);
    }
    return parts;
}

QStringList replaceFilter(const QStringList& lines, const QStringList& whereLines)
{
    ClauseParts parts = splitClauses(lines);
    QStringList result = std::move(parts.base);
    // The old marker went with the old filter, so whereLines must not bring one.
    result.push_back(kWhereMarker);
    result += whereLines;
    result += parts.ordering;
    return result;
}

QStringList replaceOrdering(const QStringList& lines, const QStringList& orderLines)
{
    QStringList result = lines;
    const int order = lastMarkerLine(lines, kOrderByMarker);
    if (order > 0)
        result.resize(order);
    result.push_back(kOrderByMarker);
    result += orderLines;
    return result;
}

QStringList orderedByField(const QStringList& lines, const QString& fieldName, const QString& direction,
                           WhereMarkerRule rule)
{
    const bool textHasWhereMarker = lines.join(QLatin1Char('\n')).contains(kWhereMarker);
    QStringList result = lines;
    const int order = lastMarkerLine(lines, kOrderByMarker);
    if (order > 0)
        result.resize(order);
    // The other rule goes by the order marker: it adds a where marker only if no ordering was
    // found.
    const bool addWhereMarker =
        rule == WhereMarkerRule::WhenTextHasNone ? !textHasWhereMarker : order == 0;
    if (addWhereMarker)
        result.push_back(kWhereMarker);
    QString orderBy = QStringLiteral("ORDER BY ") + quotedFieldName(fieldName);
    if (!direction.isEmpty())
        orderBy += QLatin1Char(' ') + direction;
    result.push_back(kOrderByMarker);
    result.push_back(orderBy);
    return result;
}

void orderQueryByField(platform::db::Query& query, const QString& fieldName, const QString& direction,
                       WhereMarkerRule rule)
{
    // Lives to the end of the function, so the cursor covers open() too.
    const platform::ui::WaitCursor wait(platform::ui::WaitCursorKind::HourGlass);
    query.setSql(orderedByField(query.sql(), fieldName, direction, rule));
    query.open();
}

} // namespace framework::clauses
