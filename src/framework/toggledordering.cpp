#include "framework/toggledordering.h"

#include "framework/clausemarkers.h"

#include <algorithm>

namespace framework::lookup {

namespace {

// A part of the text from `from` up to, not including, `to`; empty when the
// part would be empty or reversed.
QString part(const QString& text, qsizetype from, qsizetype to)
{
    return to > from ? text.mid(from, to - from) : QString();
}

} // namespace

QString toggledOrdering(const QString& text, const QString& fieldName)
{
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype orderBy = lower.indexOf(QLatin1String("order by"));
    // The text less its final line break.
    const qsizetype end = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();

    qsizetype baseEnd = text.size();
    if (where >= 0 && orderBy >= 0)
        baseEnd = std::min(where, orderBy);
    else if (where >= 0)
        baseEnd = where;
    else if (orderBy >= 0)
        baseEnd = orderBy;
    const QString base = text.left(baseEnd);

    // Each keyword is taken with the one blank that follows it.
    const qsizetype afterWhere = where + 6;
    const QString condition = where < 0 ? QString() : part(text, afterWhere, orderBy >= 0 ? orderBy : end);
    const qsizetype afterOrderBy = orderBy + 9;
    const QString ordering = orderBy < 0 ? QString() : part(text, afterOrderBy, end);

    QString result = base;
    if (!condition.isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();

    const QString column = clauses::quotedFieldName(fieldName);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString descending = QStringLiteral(" DESC /* ORDER DESC */");
    // The comments let the next click see which way the column is ordered.
    const bool wasAscending = text.contains(QStringLiteral(" order by ") + column + ascending);
    if (ordering != column)
        result += QStringLiteral(" order by ") + column + (wasAscending ? descending : ascending);
    return result;
}

} // namespace framework::lookup
