// Translation of INSERT, UPDATE and DELETE, values converted and checked as
// their columns store them; and of a table's CHECK conditions.

#include "translatorimpl.h"

#include "oraerror.h"
#include "parser.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

const CatalogTable& Translator::Impl::dmlTable(const QStringList& names)
{
    const CatalogTable* t = catalog_.table(objectKey(names));
    if (!t)
        raiseNoSuchTable();
    if (t->view)
        raiseOra(1732, QStringLiteral("data manipulation operation not legal on this view"));
    return *t;
}

// A value as it is stored in a column: converted to the column's type,
// rounded to its scale, and checked against its length and precision.
QString Translator::Impl::store(TExpr v, const CatalogTable& table, const CatalogColumn& column)
{
    const QString label = quoteText(QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(table.schema, table.name, column.name));
    if (v.type.is(K::Boolean))
        raiseOra(920, QStringLiteral("invalid relational operator"));
    switch (column.type.kind) {
    case K::Number: {
        v = asNumber(v);
        if (column.type.precision > 0)
            return QStringLiteral("oradb_number(%1, %2, %3, %4)")
                .arg(v.sql)
                .arg(column.type.precision)
                .arg(std::max(column.type.scale, 0))
                .arg(label);
        return v.sql;
    }
    case K::Text:
        v = asText(v);
        if (column.type.size > 0)
            return QStringLiteral("oradb_varchar(%1, %2, %3, %4)")
                .arg(v.sql)
                .arg(column.type.size)
                .arg(column.type.fixedChar ? 1 : 0)
                .arg(label);
        return v.sql;
    case K::Date:
        return asDate(v).sql;
    case K::Clob:
        return asText(v).sql;
    default:
        return v.sql;
    }
}

Translation Translator::Impl::insert(const Statement& s)
{
    const CatalogTable& table = dmlTable(s.names);
    QStringList columns = s.columns;
    if (columns.isEmpty())
        for (const auto& c : table.columns)
            columns << c.name;
    QSet<QString> seen;
    for (const auto& c : columns) {
        if (table.columnIndex(c) < 0)
            raiseInvalidIdentifier(c);
        if (seen.contains(c))
            raiseOra(957, QStringLiteral("duplicate column name"));
        seen.insert(c);
    }
    // Omitted columns take their DEFAULT.
    QStringList defaults;
    QStringList defaultColumns;
    for (const auto& c : table.columns) {
        if (seen.contains(c.name) || c.defaultText.isEmpty())
            continue;
        Scope none;
        defaults << store(expr(*parseExpression(c.defaultText), none), table, c);
        defaultColumns << c.name;
    }
    QStringList quoted;
    for (const auto& c : columns + defaultColumns)
        quoted << quoteName(c);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) ").arg(quoteName(table.key()), quoted.join(QStringLiteral(", ")));
    Scope scope;  // VALUES see no columns
    if (s.query) {
        Translation sub = query(*s.query, nullptr);
        if (sub.columns.size() != columns.size())
            raiseOra(sub.columns.size() < columns.size() ? 947 : 913,
                     sub.columns.size() < columns.size() ? QStringLiteral("not enough values") : QStringLiteral("too many values"));
        // A named common table with positional column names keeps
        // duplicate output names of the query apart.
        QStringList renamed;
        QStringList values;
        for (int i = 0; i < sub.columns.size(); ++i) {
            renamed << QStringLiteral("\"c%1\"").arg(i);
            const TExpr v{QStringLiteral("\"$i\".\"c%1\"").arg(i), sub.columnTypes[i], -1};
            values << store(v, table, table.columns[table.columnIndex(columns[i])]);
        }
        values += defaults;
        sql = QStringLiteral("WITH \"$i\"(%1) AS (%2) ").arg(renamed.join(QStringLiteral(", ")), sub.sql) + sql +
              QStringLiteral("SELECT %1 FROM \"$i\"").arg(values.join(QStringLiteral(", ")));
    } else {
        if (s.values.size() != static_cast<std::size_t>(columns.size()))
            raiseOra(s.values.size() < static_cast<std::size_t>(columns.size()) ? 947 : 913,
                     s.values.size() < static_cast<std::size_t>(columns.size()) ? QStringLiteral("not enough values")
                                                                                 : QStringLiteral("too many values"));
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << store(expr(*s.values[static_cast<std::size_t>(i)], scope), table,
                            table.columns[table.columnIndex(columns[i])]);
        values += defaults;
        sql += QStringLiteral("VALUES (%1)").arg(values.join(QStringLiteral(", ")));
    }
    result.sql = sql;
    result.kind = Translation::Kind::Dml;
    return result;
}

Translation Translator::Impl::update(const Statement& s)
{
    const CatalogTable& table = dmlTable(s.names);
    Scope scope;
    addSource(scope, dmlSource(table, s.alias));
    QStringList sets;
    for (int i = 0; i < s.columns.size(); ++i) {
        const int index = table.columnIndex(s.columns[i]);
        if (index < 0)
            raiseInvalidIdentifier(s.columns[i]);
        sets << QStringLiteral("%1 = %2").arg(quoteName(s.columns[i]),
                                              store(expr(*s.values[static_cast<std::size_t>(i)], scope), table, table.columns[index]));
    }
    result.sql = QStringLiteral("UPDATE %1 AS %2 SET %3")
                     .arg(quoteName(table.key()), scope.sources[0].sqlAlias, sets.join(QStringLiteral(", ")));
    if (s.where)
        result.sql += QStringLiteral(" WHERE ") + condition(*s.where, scope).sql;
    result.kind = Translation::Kind::Dml;
    return result;
}

Translation Translator::Impl::remove(const Statement& s)
{
    const CatalogTable& table = dmlTable(s.names);
    Scope scope;
    addSource(scope, dmlSource(table, s.alias));
    result.sql = QStringLiteral("DELETE FROM %1 AS %2").arg(quoteName(table.key()), scope.sources[0].sqlAlias);
    if (s.where)
        result.sql += QStringLiteral(" WHERE ") + condition(*s.where, scope).sql;
    result.kind = Translation::Kind::Dml;
    return result;
}

QString Translator::Impl::check(const CatalogTable& table, const Expr& e)
{
    Scope scope;
    Source s;
    s.schema = table.schema;
    s.table = table.name;
    s.alias = table.name;
    for (const auto& c : table.columns)
        s.columns.push_back({c.name, c.type});
    addSource(scope, std::move(s));
    return condition(e, scope).sql;
}

}  // namespace platform::oradb
