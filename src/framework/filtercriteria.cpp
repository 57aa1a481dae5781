/*
 * Turns the rows of the filter builder into SQL text. For each row, criteriaLines looks up the
 * column's kind through the caller's callback, finds the operator in a fixed table, and lets the
 * operator's shape decide how the typed value is wrapped before it is written as a literal. Names
 * and connectors are checked against known ones, and the first row that fails ends the whole build
 * with an exception, so no partial filter is returned.
 */
#include "framework/filtercriteria.h"

#include "framework/clausemarkers.h"

#include <algorithm>
#include <array>

namespace framework::filter {

namespace {

// How the typed value of each operator becomes the SQL value.
enum class Shape { Single, Starting, Ending, Containing, Between, List, None };

struct Operator {
    const char* name;
    const char* sql;
    Shape shape;
};

// The names are what operadores() returns, in this order, so a new entry must be inserted at its
// sorted place, and the array size raised with it.
constexpr std::array<Operator, 12> kOperators{{
    {"CONTENDO", "LIKE", Shape::Containing},
    {"DENTRO", "IN", Shape::List},
    {"DIFERENTE", "<>", Shape::Single},
    {"ENTRE", "BETWEEN", Shape::Between},
    {"FINALIZADO", "LIKE", Shape::Ending},
    {"IGUAL", "=", Shape::Single},
    {"INICIADO", "LIKE", Shape::Starting},
    {"MAIOR", ">", Shape::Single},
    {"MAIOR IGUAL", ">=", Shape::Single},
    {"MENOR", "<", Shape::Single},
    {"MENOR IGUAL", "<=", Shape::Single},
    {"NULO", "IS NULL", Shape::None},
}};

// The match is exact and case-sensitive apart from outer blanks. The reference returned points
// into the constant table and stays valid.
const Operator& operatorNamed(const QString& name)
{
    const QString wanted = name.trimmed();
    const auto it = std::find_if(kOperators.begin(), kOperators.end(),
                                 [&](const Operator& o) { return wanted == QLatin1String(o.name); });
    if (it == kOperators.end())
        throw InvalidCriterion("unknown operator: " + wanted.toStdString());
    return *it;
}

// The wildcard is added before the literal is written, so "AB" with INICIADO on a text column
// gives 'AB%'. On a number or date column the percent sign makes the conversion throw, which
// confines the three LIKE shapes to text.
QString sqlValue(const Criterion& c, Shape shape, ValueKind kind, const platform::db::FormatSettings& workstation)
{
    const QString value = c.valor1.trimmed();
    const QString percent = QStringLiteral("%");
    switch (shape) {
    case Shape::Single:
        return literal(value, kind, workstation);
    case Shape::Starting:
        return literal(value + percent, kind, workstation);
    case Shape::Ending:
        return literal(percent + value, kind, workstation);
    case Shape::Containing:
        return literal(percent + value + percent, kind, workstation);
    case Shape::Between:
        return literal(value, kind, workstation) + QStringLiteral(" AND ") +
               literal(c.valor2.trimmed(), kind, workstation);
    case Shape::List: {
        QStringList elements;
        // On a number column "1, 2" gives (1,2). An empty value still yields one empty element: ''
        // for text, an exception for numbers and dates.
        for (const QString& element : value.split(QLatin1Char(',')))
            elements << literal(element.trimmed(), kind, workstation);
        return QLatin1Char('(') + elements.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // IS NULL takes no operand, so both typed values are ignored.
    case Shape::None:
        break;
    }
    return {};
}

QString connector(const Criterion& c, bool first)
{
    // Returns before the connector is looked at, so the first row may hold any text there.
    if (first)
        return {};
    const QString conector = c.conector.trimmed();
    if (conector == QLatin1String("E"))
        return QStringLiteral("AND");
    if (conector == QLatin1String("OU"))
        return QStringLiteral("OR");
    throw InvalidCriterion("unknown connector: " + conector.toStdString());
}

} // namespace

const QStringList& operadores()
{
    // Built once, on the first call; later calls share the same list.
    static const QStringList names = [] {
        QStringList list;
        for (const Operator& o : kOperators)
            list << QString::fromLatin1(o.name);
        return list;
    }();
    return names;
}

QStringList criteriaLines(const std::vector<Criterion>& criteria, const KindOf& kindOf,
                          const platform::db::FormatSettings& workstation)
{
    if (criteria.empty())
        return {};
    // WHERE has a line to itself, so every criterion line can start with its own connector, which
    // is empty on the first.
    QStringList lines{clauses::kWhereMarker, QStringLiteral("WHERE ")};
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const Criterion& c = criteria[i];
        const QString campo = c.campo.trimmed();
        const std::optional<ValueKind> kind = kindOf(campo);
        if (!kind)
            throw InvalidCriterion("unknown column: " + campo.toStdString());
        const Operator& op = operatorNamed(c.operador);
        lines << connector(c, i == 0) + QStringLiteral("  ") + clauses::quotedFieldName(campo) + QLatin1Char(' ') +
                     QLatin1String(op.sql) + QLatin1Char(' ') + sqlValue(c, op.shape, *kind, workstation);
    }
    return lines;
}

} // namespace framework::filter
