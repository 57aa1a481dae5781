/*
 * Composes lookup SQL from plain strings, with no state between calls. searchLine converts and
 * trims the typed text, then joins a column expression and a predicate; the same SearchCase drives
 * both sides, so column and text are compared in the same case. Values enter the SQL through
 * sqlLiteral, field names through clauses::quotedFieldName. lookupStatement supplies the outer
 * query, whose WHERE marker comes before the ORDER BY marker.
 */
#include "framework/lookupsql.h"

#include "framework/clausemarkers.h"

namespace framework::lookup {

// For the six comparisons the caption is also the SQL operator: predicate puts it into the
// statement as it stands, so changing one of those texts changes the query.
QString operatorCaption(SearchOperator op)
{
    switch (op) {
    case SearchOperator::Iniciado:
        return QStringLiteral("Iniciado");
    case SearchOperator::Finalizado:
        return QStringLiteral("Finalizado");
    case SearchOperator::Contendo:
        return QStringLiteral("Contendo");
    case SearchOperator::Igual:
        return QStringLiteral("=");
    case SearchOperator::Menor:
        return QStringLiteral("<");
    case SearchOperator::MenorIgual:
        return QStringLiteral("<=");
    case SearchOperator::Maior:
        return QStringLiteral(">");
    case SearchOperator::MaiorIgual:
        return QStringLiteral(">=");
    case SearchOperator::Diferente:
        return QStringLiteral("<>");
    }
    return {};
}

QString sqlLiteral(const QString& value)
{
    QString inner = value;
    // Doubling comes before the outer quotes are added, so those stay single: O'Neil becomes
    // 'O''Neil'.
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString searchValue(const QString& typed, SearchCase searchCase)
{
    switch (searchCase) {
    case SearchCase::Maiusculas:
        return typed.toUpper();
    case SearchCase::Minusculas:
        return typed.toLower();
    case SearchCase::Identico:
        break;
    }
    return typed;
}

namespace {

QString columnExpression(const QString& fieldName, SearchCase searchCase)
{
    const QString column = clauses::quotedFieldName(fieldName);
    switch (searchCase) {
    case SearchCase::Maiusculas:
        return QStringLiteral("Upper(%1)").arg(column);
    case SearchCase::Minusculas:
        return QStringLiteral("Lower(%1)").arg(column);
    case SearchCase::Identico:
        break;
    }
    return column;
}

// The wildcards go inside the literal: SILVA gives LIKE 'SILVA%' for Iniciado. The comparisons use
// a quoted literal even for digits: 10 with Menor gives < '10'.
QString predicate(SearchOperator op, const QString& value)
{
    const QString percent = QStringLiteral("%");
    switch (op) {
    case SearchOperator::Contendo:
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value + percent);
    case SearchOperator::Iniciado:
        return QStringLiteral("LIKE ") + sqlLiteral(value + percent);
    case SearchOperator::Finalizado:
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value);
    case SearchOperator::Igual:
    case SearchOperator::Menor:
    case SearchOperator::MenorIgual:
    case SearchOperator::Maior:
    case SearchOperator::MaiorIgual:
    case SearchOperator::Diferente:
        break;
    }
    return operatorCaption(op) + QLatin1Char(' ') + sqlLiteral(value);
}

} // namespace

QString searchLine(const QString& fieldName, SearchOperator op, SearchCase searchCase, const QString& typed)
{
    // Trimmed before the wildcards are added, or the blanks would become part of the pattern: "
    // silva " in upper case with Contendo gives '%SILVA%'.
    const QString value = searchValue(typed, searchCase).trimmed();
    return QStringLiteral("WHERE ") + columnExpression(fieldName, searchCase) + QLatin1Char(' ') + predicate(op, value);
}

QStringList lookupStatement(const QString& callerSql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"), clauses::kWhereMarker,
                      clauses::kOrderByMarker};
    const QString order = orderField.trimmed();
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + clauses::quotedFieldName(order);
    return lines;
}

} // namespace framework::lookup
