// The FROM clause: tables, ANSI joins, and the (+) outer join turned into
// LEFT JOINs in an order that joins each table after the ones it depends on.

#include "translatorimpl.h"

#include "oraerror.h"

#include <algorithm>

namespace platform::oradb {

using namespace ast;
using namespace detail;

namespace {

bool hasOuterMark(const Expr& e)
{
    bool found = false;
    forEachExpr(e, [&](const Expr& x) {
        found = found || (x.kind == Expr::Kind::Name && x.outerMark);
        return !found;
    });
    return found;
}

// (+) may appear only in plain AND-ed conditions.
void checkOuterPlacement(const Expr& e)
{
    std::vector<std::pair<const Expr*, bool>> pending{{&e, false}};  // with: under an OR or IN
    while (!pending.empty()) {
        const auto [x, underOr] = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Name && x->outerMark && underOr)
            raiseOra(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
        const bool orHere = underOr || (x->kind == Expr::Kind::Binary && x->op == QLatin1String("OR")) ||
                            x->kind == Expr::Kind::InList || x->kind == Expr::Kind::InQuery;
        for (const auto& a : x->args)
            if (a)
                pending.emplace_back(a.get(), orHere);
    }
}

}  // namespace

// The FROM clause of one SELECT: its tables and ANSI joins, and the WHERE
// conditions with (+) turned into LEFT JOINs; the other conditions go to `plain`.
QString Translator::Impl::fromClause(const SelectCore& c, const Scope* outer, Scope& scope,
                                     std::vector<const Expr*>& plain)
{
    int counter = 0;
    bool ansi = false;
    // FROM: the written tables, then their ANSI joins.
    std::vector<std::vector<int>> groups;  // per FROM item: its source indexes
    for (const auto& ref : c.from) {
        std::vector<int> group;
        group.push_back(static_cast<int>(scope.sources.size()));
        addSource(scope, tableSource(ref, outer, counter));
        for (const auto& j : ref.joins) {
            ansi = true;
            group.push_back(static_cast<int>(scope.sources.size()));
            addSource(scope, tableSource(j.table, outer, counter));
        }
        groups.push_back(group);
    }

    // WHERE: conditions with (+) become the ON of a LEFT JOIN of their
    // marked table; the rest stays in WHERE.
    std::vector<const Expr*> where;
    if (c.where) {
        binaryOperands(*c.where, QStringLiteral("AND"), where);
        checkOuterPlacement(*c.where);
    }
    std::vector<std::vector<const Expr*>> outerConds(scope.sources.size());
    std::vector<QSet<int>> outerDeps(scope.sources.size());
    for (const Expr* w : where) {
        if (!hasOuterMark(*w)) {
            plain.push_back(w);
            continue;
        }
        if (ansi)
            raiseOra(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"));
        int marked = -1;
        QSet<int> deps = referencedSources(*w, scope, &marked);
        if (marked < 0)
            raiseInvalidIdentifier(QStringLiteral("(+)"));
        deps.remove(marked);
        outerConds[static_cast<std::size_t>(marked)].push_back(w);
        outerDeps[static_cast<std::size_t>(marked)].unite(deps);
    }

    for (const Source& s : scope.sources)
        scope.joinTables += s.joinTables;

    QString from;
    if (!ansi) {
        // Past SQLite's limit, lookups that can match one row at most are
        // read by scalar sub-queries; the rest stays joined.
        const QSet<int> lookups = scope.joinTables > sqliteJoinLimit ? lookupsAsSubqueries(c, scope, outerConds, plain) : QSet<int>();
        for (int i : lookups)
            scope.joinTables -= scope.sources[static_cast<std::size_t>(i)].joinTables;
        // Inner tables first, in written order, then each outer-joined
        // table once every table its conditions use is joined.
        std::vector<int> order;
        QSet<int> joined;
        std::vector<int> pending;
        for (int i = 0; i < static_cast<int>(scope.sources.size()); ++i) {
            if (outerConds[static_cast<std::size_t>(i)].empty()) {
                order.push_back(i);
                joined.insert(i);
            } else {
                pending.push_back(i);
            }
        }
        while (!pending.empty()) {
            auto ready = std::find_if(pending.begin(), pending.end(), [&](int i) {
                for (int d : outerDeps[static_cast<std::size_t>(i)])
                    if (!joined.contains(d))
                        return false;
                return true;
            });
            if (ready == pending.end())
                raiseOra(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
            order.push_back(*ready);
            joined.insert(*ready);
            pending.erase(ready);
        }
        if (order.empty() || !outerConds[static_cast<std::size_t>(order[0])].empty())
            raiseOra(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
        for (int i : order) {
            if (lookups.contains(i))
                continue;
            const Source& s = scope.sources[static_cast<std::size_t>(i)];
            const auto& conds = outerConds[static_cast<std::size_t>(i)];
            if (conds.empty()) {
                from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + s.fromSql;
            } else {
                QStringList on;
                for (const Expr* w : conds)
                    on << condition(*w, scope).sql;
                from += QStringLiteral(" LEFT JOIN %1 ON %2").arg(s.fromSql, on.join(QStringLiteral(" AND ")));
            }
        }
    } else {
        for (std::size_t g = 0; g < c.from.size(); ++g) {
            const auto& ref = c.from[g];
            QString item = scope.sources[static_cast<std::size_t>(groups[g][0])].fromSql;
            for (std::size_t j = 0; j < ref.joins.size(); ++j) {
                const Source& s = scope.sources[static_cast<std::size_t>(groups[g][j + 1])];
                item += QStringLiteral(" %1 %2 ON %3")
                            .arg(ref.joins[j].left ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"), s.fromSql,
                                 condition(*ref.joins[j].on, scope).sql);
            }
            from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + item;
        }
    }
    return from;
}

// Indexes of the sources a condition names (this scope only).
QSet<int> Translator::Impl::referencedSources(const Expr& e, const Scope& scope, int* marked)
{
    QSet<int> found;
    forEachExpr(e, [&](const Expr& x) {
        if (x.kind != Expr::Kind::Name)
            return true;
        int hit = -1;
        const qsizetype owners = x.names.size() - 1;
        for (int i = 0; i < static_cast<int>(scope.sources.size()); ++i) {
            const Source& s = scope.sources[static_cast<std::size_t>(i)];
            bool match = false;
            if (owners == 0)
                match = s.columnIndex.contains(x.names[0]);
            else if (owners == 1)
                match = s.alias == x.names[0];
            else
                match = s.schema == x.names[0] && s.table == x.names[1] && s.alias == x.names[1];
            if (match) {
                hit = i;
                break;
            }
        }
        if (hit >= 0) {
            found.insert(hit);
            if (x.outerMark) {
                if (*marked >= 0 && *marked != hit)
                    raiseOra(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
                *marked = hit;
            }
        }
        return true;
    });
    return found;
}

}  // namespace platform::oradb
