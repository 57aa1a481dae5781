// Outer-joined lookups read by scalar sub-queries, for joins wider than
// SQLite can plan. Oracle has no such limit, so a list that joins a table
// for each of its descriptions must still run, with the same rows.
//
// Why the rewrite keeps the meaning: a table T outer-joined by equality of
// every column of one of its primary or unique keys with values that do not
// come from T matches at most one row for each row of the other tables.
// The outer join then neither repeats nor drops rows: each row gets T's
// matching row or, when there is none, NULLs. A correlated
// `(SELECT T.col FROM T WHERE <the join conditions>)` gives exactly that
// value, or NULL when no row matches. The join conditions go into the
// sub-query unchanged, so further conditions on T (a constant, say) still
// only narrow the match.
//
// Only tables qualify. A view has no key in the catalog, and one row of its
// base table's key can come out of the view's own joins several times; the
// same holds for an inline view. They stay joined, and count for the tables
// SQLite flattens from them into this join.

#include "translatorimpl.h"

#include <algorithm>

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

// The outer-joined sources that become scalar sub-queries: the tables whose
// join matches one row at most and that nothing but the select list and
// ORDER BY names (another table's join, WHERE, GROUP BY or HAVING keeps a
// table joined, so that a chain of lookups and a filter stay as written).
QSet<int> Translator::Impl::lookupsAsSubqueries(const SelectCore& c, Scope& scope,
                                                const std::vector<std::vector<const Expr*>>& outerConds,
                                                const std::vector<const Expr*>& plain)
{
    const std::size_t n = scope.sources.size();
    std::vector<bool> namedElsewhere(n, false);
    auto mark = [&](const Expr* e, int own) {
        if (!e)
            return;
        int marked = -1;
        for (int i : referencedSources(*e, scope, &marked))
            if (i != own)
                namedElsewhere[static_cast<std::size_t>(i)] = true;
    };
    for (const Expr* w : plain)
        mark(w, -1);
    for (std::size_t i = 0; i < n; ++i)
        for (const Expr* w : outerConds[i])
            mark(w, static_cast<int>(i));
    for (const auto& g : c.groupBy)
        mark(g.get(), -1);
    mark(c.having.get(), -1);

    QSet<int> lookups;
    for (std::size_t i = 0; i < n; ++i) {
        if (outerConds[i].empty() || namedElsewhere[i] || !uniqueLookup(static_cast<int>(i), outerConds[i], scope))
            continue;
        QStringList on;
        for (const Expr* w : outerConds[i])
            on << condition(*w, scope).sql;
        Source& s = scope.sources[i];
        s.lookup = QStringLiteral("FROM %1 WHERE %2").arg(s.fromSql, on.join(QStringLiteral(" AND ")));
        lookups.insert(static_cast<int>(i));
    }
    return lookups;
}

// Whether the join conditions of table `source` equate every column of one
// of its primary or unique keys with a value from elsewhere, compared
// without converting the key column (a text key compared as a number would
// match '1' and '01').
bool Translator::Impl::uniqueLookup(int source, const std::vector<const Expr*>& conds, Scope& scope)
{
    const Source& s = scope.sources[static_cast<std::size_t>(source)];
    if (!s.rowid || s.table.isEmpty())
        return false;
    const CatalogTable* table = catalog_.table(s.schema + QLatin1Char('.') + s.table);
    if (!table || table->view)
        return false;
    QSet<QString> keyed;
    for (const Expr* w : conds) {
        if (w->kind != Expr::Kind::Binary || w->op != QLatin1String("="))
            continue;
        for (int side = 0; side < 2; ++side) {
            const Expr& column = *w->args[static_cast<std::size_t>(side)];
            const Expr& other = *w->args[static_cast<std::size_t>(1 - side)];
            int marked = -1;
            if (column.kind != Expr::Kind::Name || !column.outerMark ||
                referencedSources(column, scope, &marked) != QSet<int>{source})
                continue;
            marked = -1;
            if (referencedSources(other, scope, &marked).contains(source))
                continue;
            const TExpr a = expr(column, scope);
            const TExpr b = expr(other, scope);
            const bool unconverted = (a.type.is(K::Number) && (b.type.is(K::Number) || (b.type.is(K::Unknown) && b.param >= 0))) ||
                                     (a.type.is(K::Text) && b.type.is(K::Text)) || (a.type.is(K::Date) && b.type.is(K::Date));
            if (unconverted)
                keyed.insert(column.names.last());
        }
    }
    for (const auto& k : table->constraints) {
        if (k.kind != CatalogConstraint::Kind::PrimaryKey && k.kind != CatalogConstraint::Kind::Unique)
            continue;
        if (!k.columns.isEmpty() && std::all_of(k.columns.begin(), k.columns.end(), [&](const QString& col) { return keyed.contains(col); }))
            return true;
    }
    return false;
}

}  // namespace platform::oradb
