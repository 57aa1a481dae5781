// Translation of queries: the select list and * expansion, set operators and ORDER BY.

#include "translatorimpl.h"

#include "oraerror.h"

#include <algorithm>

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

// Turns a parsed query into one SQLite statement together with the names and types of its result
// columns. query translates each SELECT block through core, joins the blocks with their set
// operators, merges their column types into those of the first block and appends ORDER BY. core
// fills a scope from the FROM clause before it translates anything else, because the select list,
// WHERE, GROUP BY and HAVING all resolve their names there. The scope and outputs of the first
// block outlive core, since ORDER BY is resolved against them. Sub-queries come back through query
// with the enclosing scope as parent, which makes correlated names work.
Translation Translator::Impl::subquery(const Query& q, const Scope& scope)
{
    return query(q, &scope);
}

QString Translator::Impl::core(const SelectCore& c, const Scope* outer, std::vector<Output>& outputs, Scope& scope)
{
    // Set before any expression is translated, since name follows this link to reach the columns
    // of enclosing queries.
    scope.parent = outer;
    std::vector<const Expr*> plain;  // the WHERE conditions without (+)
    const QString from = fromClause(c, outer, scope, plain);

    // Select list.
    for (const auto& item : c.items) {
        // An item without an expression is a star, either bare or with an owner such as E.* or
        // SCOTT.EMP.*.
        if (!item.expr) {
            bool any = false;
            for (const auto& s : scope.sources) {
                if (!item.starOwner.isEmpty()) {
                    const QStringList& o = item.starOwner;
                    const bool match = o.size() == 1 ? s.alias == o[0]
                                                     : (o.size() == 2 && s.schema == o[0] && s.table == o[1]);
                    if (!match)
                        continue;
                }
                any = true;
                for (const auto& col : s.columns) {
                    bool found = false;
                    // A source with a lookup needs columnOf, which wraps the column in a scalar
                    // sub-query; the others are written directly, without a search by name.
                    const QString sql = s.lookup.isEmpty() ? prefix(s) + quoteName(col.name) : columnOf(s, col.name, &found).sql;
                    outputs.push_back({col.name, col.type, sql, true});
                }
            }
            // No source matched the owner of the star.
            if (!any)
                raiseInvalidIdentifier(joinNames(item.starOwner));
            continue;
        }
        TExpr t = expr(*item.expr, scope);
        // Oracle SQL has no boolean columns, so a condition in the select list is refused.
        if (t.type.is(K::Boolean))
            raiseOra(923, QStringLiteral("FROM keyword not found where expected"));
        QString outName = item.alias;
        // E.SAL without an alias is called SAL; any other expression takes its display text as its
        // name.
        if (outName.isEmpty())
            outName = item.expr->kind == Expr::Kind::Name ? item.expr->names.last() : item.display;
        if (t.type.is(K::Rowid))
            t = TExpr{QStringLiteral("CAST(%1 AS TEXT)").arg(t.sql), OraType::of(K::Rowid), -1};
        // A bare parameter has no type until it is bound, so its column is described as text.
        if (t.type.is(K::Unknown) && t.param >= 0)
            t.type = OraType::text();
        outputs.push_back({outName, t.type, t.sql});
    }
    // Written into one string: a wide select lists hundreds of columns.
    qsizetype length = from.size() + 24;
    // The 8 covers the separator, the AS with its blanks and the two quotes of each column. This
    // is only a reservation: the string still grows for WHERE, GROUP BY and HAVING.
    for (const auto& o : outputs)
        length += o.sql.size() + o.name.size() + 8;
    QString sql;
    sql.reserve(length);
    sql += c.distinct ? QLatin1String("SELECT DISTINCT ") : QLatin1String("SELECT ");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (i > 0)
            sql += QLatin1String(", ");
        sql += outputs[i].sql;
        sql += QLatin1String(" AS ");
        sql += quoteName(outputs[i].name);
    }
    sql += QLatin1String(" FROM ");
    sql += from;
    // fromClause has put only the conditions without (+) here. An OR comes from binary already in
    // parentheses, so joining with AND does not change its meaning.
    if (!plain.empty()) {
        QStringList conds;
        for (const Expr* w : plain)
            conds << condition(*w, scope).sql;
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }
    QStringList groupSqls;
    for (const auto& e : c.groupBy) {
        if (hasAggregate(*e))
            raiseOra(934, QStringLiteral("group function is not allowed here"));
        groupSqls << expr(*e, scope).sql;
    }
    if (!groupSqls.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupSqls.join(QStringLiteral(", "));
    // Called without a GROUP BY too, with groupSqls empty then.
    checkGrouping(c, scope, outputs, groupSqls);
    if (c.having)
        sql += QStringLiteral(" HAVING ") + condition(*c.having, scope).sql;
    return sql;
}

namespace {

// The sub-query of "SELECT * FROM (sub-query) [alias]" with nothing else
// around it; null for any other query.
const Query* onlyWrapped(const Query& q)
{
    // A set operator or an ORDER BY on the outside would be lost if the outer query were dropped.
    if (q.cores.size() != 1 || !q.orderBy.empty())
        return nullptr;
    const SelectCore& c = q.cores[0];
    if (c.distinct || c.where || !c.groupBy.empty() || c.having || c.items.size() != 1 || c.from.size() != 1)
        return nullptr;
    const SelectItem& item = c.items[0];
    const TableRef& from = c.from[0];
    if (item.expr || !from.query || !from.joins.empty())
        return nullptr;
    // SELECT X.* FROM (...) X qualifies too. A star with another owner does not, so that core
    // still raises the error for it.
    const bool ownStar = item.starOwner.isEmpty() || (item.starOwner.size() == 1 && item.starOwner[0] == from.alias);
    return ownStar ? from.query.get() : nullptr;
}

bool namesUnique(const Translation& t)
{
    QSet<QString> names;
    for (const auto& c : t.columns) {
        if (names.contains(c.name))
            return false;
        names.insert(c.name);
    }
    return true;
}

}  // namespace

Translation Translator::Impl::query(const Query& q, const Scope* outer)
{
    const Nested nested(*this);
    // The wrapped query gives the same rows in the same order under the
    // same names: SQLite is handed it alone rather than copying each of its
    // columns into an outer query, which for a wide select costs as much to
    // compile again. Names given twice keep the outer query (and its error).
    if (const Query* wrapped = onlyWrapped(q)) {
        // The recursion removes several such layers in turn. If names repeat, this result is
        // discarded and the wrapped query is translated again below as an ordinary source.
        Translation t = query(*wrapped, outer);
        if (namesUnique(t))
            return t;
    }
    Translation t;
    std::vector<Output> first;
    Scope firstScope;
    QString sql;
    for (std::size_t i = 0; i < q.cores.size(); ++i) {
        std::vector<Output> outputs;
        Scope scope;
        const QString coreSql = core(q.cores[i], outer, outputs, scope);
        // SQLite flattens either arm of a compound into an outer query.
        t.joinTables = i == 0 ? scope.joinTables : std::max(t.joinTables, scope.joinTables);
        if (i == 0) {
            first = outputs;
            // Kept for ORDER BY expressions, which are translated after the loop has ended.
            firstScope = std::move(scope);
            sql = coreSql;
            continue;
        }
        // Checked before the loop below, which indexes both lists by the same position.
        if (outputs.size() != first.size())
            raiseOra(1789, QStringLiteral("query block has incorrect number of result columns"));
        for (std::size_t c = 0; c < first.size(); ++c) {
            OraType& a = first[c].type;
            const OraType& b = outputs[c].type;
            // The merged type carries over to later blocks: after NULL and then NUMBER the column
            // is a NUMBER, so a text in the third block raises the error. Texts of size 10 and 20
            // give size 20.
            if (a.is(K::Null) || a.is(K::Unknown))
                a = b;
            else if (!b.is(K::Null) && !b.is(K::Unknown) && a.kind != b.kind && !(a.isTextual() && b.isTextual()))
                raiseOra(1790, QStringLiteral("expression must have same datatype as corresponding expression"));
            else if (a.is(K::Text) && b.is(K::Text))
                a.size = std::max(a.size, b.size);
        }
        // setOps[i - 1] stands between blocks i - 1 and i. SQLite's name for MINUS is EXCEPT.
        const QString& op = q.setOps[i - 1];
        sql += QLatin1Char(' ') + (op == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : op) + QLatin1Char(' ') + coreSql;
    }
    if (!q.orderBy.empty()) {
        QStringList order;
        for (const auto& o : q.orderBy) {
            QString key;
            const Expr& e = *o.expr;
            // A plain number is a column position from 1 to the number of columns; 0 and 2.5 are
            // both refused. SQLite reads an integer here as a position as well.
            if (e.kind == Expr::Kind::Number) {
                bool ok = false;
                const int pos = e.text.toInt(&ok);
                if (!ok || pos < 1 || pos > static_cast<int>(first.size()))
                    raiseOra(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
                key = e.text;
            } else if (e.kind == Expr::Kind::Name && e.names.size() == 1 &&
                       std::any_of(first.begin(), first.end(), [&](const Output& out) { return out.name == e.names[0]; })) {
                key = quoteName(e.names[0]);
            } else if (q.cores.size() > 1) {
                raiseOra(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
            } else {
                const TExpr sorted = expr(e, firstScope);
                if (sorted.type.is(K::Boolean))
                    raiseOra(920, QStringLiteral("invalid relational operator"));
                // DISTINCT rows can only be sorted by what they hold.
                if (q.cores[0].distinct &&
                    std::none_of(first.begin(), first.end(), [&](const Output& out) { return out.sql == sorted.sql; }))
                    raiseOra(1791, QStringLiteral("not a SELECTed expression"));
                key = sorted.sql;
            }
            // Oracle sorts NULLs as the greatest value: last ascending, first descending.
            const bool nullsFirst = o.nulls == 1 || (o.nulls == 0 && o.desc);
            order << QStringLiteral("%1 %2 NULLS %3")
                         .arg(key, o.desc ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                              nullsFirst ? QStringLiteral("FIRST") : QStringLiteral("LAST"));
        }
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    t.sql = sql;
    // Names come from the first block, types from the merge of all blocks. The two lists must stay
    // parallel, because tableSource reads them by one index.
    for (const auto& o : first) {
        t.columns.push_back(columnInfo(o.name, o.type));
        t.columnTypes.push_back(o.type);
    }
    return t;
}

}  // namespace platform::oradb
