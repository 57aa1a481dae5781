// Grouped queries: aggregates, and Oracle's refusal of columns outside GROUP BY.

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;

bool Translator::Impl::isAggregate(const Expr& e)
{
    static const QStringList names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                      QStringLiteral("MIN"), QStringLiteral("MAX")};
    return e.kind == Expr::Kind::Call && e.names.size() == 1 && names.contains(e.names[0]);
}

bool Translator::Impl::hasAggregate(const Expr& e)
{
    bool found = false;
    forEachExpr(e, [&](const Expr& x) {
        found = found || isAggregate(x);
        return !found;
    });
    return found;
}

namespace {

bool isUnaryPlus(const Expr& e)
{
    return e.kind == Expr::Kind::Unary && e.op == QLatin1String("+");
}

// The terms of each expression under `root` (and of root), a unary plus not
// counted since it translates to its operand alone. Two expressions that
// translate alike have as many terms.
QHash<const Expr*, int> termCounts(const Expr& root)
{
    std::vector<const Expr*> order;  // parents before their operands
    forEachExpr(root, [&](const Expr& e) {
        order.push_back(&e);
        return true;
    });
    QHash<const Expr*, int> counts;
    counts.reserve(static_cast<qsizetype>(order.size()));
    for (auto e = order.rbegin(); e != order.rend(); ++e) {
        int count = isUnaryPlus(**e) ? 0 : 1;
        for (const auto& a : (*e)->args)
            if (a)
                count += counts.value(a.get());
        counts.insert(*e, count);
    }
    return counts;
}

}  // namespace

// A column of this query's own tables (not of an enclosing query's).
bool Translator::Impl::localColumn(const Expr& e, const Scope& scope) const
{
    if (e.kind != Expr::Kind::Name)
        return false;
    if (e.names.size() == 1) {
        for (const auto& s : scope.sources)
            for (const auto& c : s.columns)
                if (c.name == e.names[0])
                    return true;
        return false;
    }
    bool ambiguous = false;
    return findSource(scope, e.names.mid(0, e.names.size() - 1), &ambiguous) != nullptr;
}

// In a grouped query every column is inside an aggregate or a GROUP BY
// expression, or Oracle refuses the query; SQLite would give any row's value.
void Translator::Impl::checkGrouping(const SelectCore& c, const Scope& scope, const std::vector<Output>& outputs, const QStringList& groups)
{
    bool grouped = !groups.isEmpty() || c.having;
    for (const auto& item : c.items)
        grouped = grouped || (item.expr && hasAggregate(*item.expr));
    if (!grouped)
        return;
    const int code = groups.isEmpty() ? 937 : 979;
    // An expression translates as a GROUP BY expression does only when it
    // has as many terms, so only those are translated to compare: each term
    // is then translated once for each size of GROUP BY expression, not once
    // for every expression it is part of (quadratic in a long HAVING).
    QSet<int> groupSizes;
    for (const auto& g : c.groupBy)
        groupSizes.insert(termCounts(*g).value(g.get()));
    auto check = [&](const Expr& root) {
        const QHash<const Expr*, int> terms = groupSizes.isEmpty() ? QHash<const Expr*, int>() : termCounts(root);
        forEachExpr(root, [&](const Expr& e) {
            switch (e.kind) {
            case Expr::Kind::Number:
            case Expr::Kind::String:
            case Expr::Kind::Null:
            case Expr::Kind::Param:
            case Expr::Kind::ScalarQuery:
            case Expr::Kind::Exists:
                return false;
            default:
                break;
            }
            if (isAggregate(e) || (groupSizes.contains(terms.value(&e)) && groups.contains(expr(e, scope).sql)))
                return false;
            if (localColumn(e, scope))
                raiseOra(code, code == 979 ? QStringLiteral("not a GROUP BY expression")
                                           : QStringLiteral("not a single-group group function"));
            return true;
        });
    };
    for (const auto& item : c.items)
        if (item.expr)
            check(*item.expr);
    for (const auto& o : outputs)  // the columns of * and t.*
        if (o.star && !groups.contains(o.sql))
            raiseOra(code, code == 979 ? QStringLiteral("not a GROUP BY expression")
                                       : QStringLiteral("not a single-group group function"));
    if (c.having)
        check(*c.having);
}

}  // namespace platform::oradb
