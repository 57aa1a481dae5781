// Name resolution: the sources of a query, their columns, sequences, pseudo columns and routines.

#include "translatorimpl.h"

#include "oraerror.h"

#include <algorithm>

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

namespace detail {

// Turns the names in a query into SQLite text with an Oracle type, and builds the sources in which
// those names are looked up. tableSource makes a source from a FROM item and dmlSource one from a
// catalog table. addSource then gives it a unique SQL alias and the column index that columnOf
// searches, so a source has to pass through addSource before its columns can be found. name walks
// from the innermost scope outward along the parent links and tries sequences and routines only
// after the sources. A name that nothing matches ends in a raised Oracle error.
QString joinNames(const QStringList& names)
{
    return names.join(QLatin1String("\".\""));
}

}  // namespace detail

// Looks in this one scope only; the walk to outer scopes is left to name. ambiguous is set on a
// second match but never cleared, so the caller must start it at false. The result points into
// scope.sources and should not be kept while sources are being added.
const Source* Translator::Impl::findSource(const Scope& scope, const QStringList& owner, bool* ambiguous) const
{
    if (owner.size() != 1 && owner.size() != 2)
        return nullptr;
    // The last source of that name, as a walk through them in order finds it.
    int found = -1;
    for (auto it = scope.byAlias.constFind(owner.last()); it != scope.byAlias.cend() && it.key() == owner.last(); ++it) {
        const Source& s = scope.sources[*it];
        // SCOTT.EMP must match both schema and table, and the search key is the alias, so a table
        // renamed by an alias is not found under its schema-qualified name.
        if (owner.size() == 2 && !(s.schema == owner[0] && s.table == owner[1]))
            continue;
        if (found >= 0)
            *ambiguous = true;
        found = std::max(found, *it);
    }
    return found < 0 ? nullptr : &scope.sources[found];
}

TExpr Translator::Impl::columnOf(const Source& s, const QString& column, bool* found)
{
    // Only sources flagged with rowid take this branch. A sub-query that selects a column called
    // ROWID finds it through the index below, like any other column.
    if (column == QLatin1String("ROWID") && s.rowid) {
        *found = true;
        // A source with a lookup is read through a scalar sub-query of its own for each column
        // instead of directly by its prefix.
        if (!s.lookup.isEmpty())
            return {QStringLiteral("(SELECT %1rowid %2)").arg(prefix(s), s.lookup), OraType::of(K::Rowid), -1};
        return {prefix(s) + QStringLiteral("rowid"), OraType::of(K::Rowid), -1};
    }
    if (const auto at = s.columnIndex.constFind(column); at != s.columnIndex.cend()) {
        const detail::Column& c = s.columns[*at];
        {
            *found = true;
            if (!s.lookup.isEmpty())
                return {QStringLiteral("(SELECT %1%2 %3)").arg(prefix(s), quoteName(c.name), s.lookup), c.type, -1};
            return {prefix(s) + quoteName(c.name), c.type, -1};
        }
    }
    *found = false;
    return {};
}

TExpr Translator::Impl::name(const Expr& e, const Scope& scope)
{
    const QStringList& n = e.names;
    if (n.size() == 1) {
        // The nearest scope with a hit wins, so an inner column hides an outer one of the same
        // name. Two hits count as ambiguous only within one scope.
        for (const Scope* sc = &scope; sc; sc = sc->parent) {
            TExpr hit;
            int hits = 0;
            for (const auto& s : sc->sources) {
                bool found = false;
                TExpr t = columnOf(s, n[0], &found);
                if (found) {
                    if (hits)
                        raiseOra(918, QStringLiteral("column ambiguously defined"));
                    hit = t;
                    ++hits;
                }
            }
            if (hits)
                return hit;
        }
        // Tested after the columns, so a source column called SYSDATE or USER takes precedence
        // over the function.
        if (n[0] == QLatin1String("SYSDATE"))
            return {QStringLiteral("ora_sysdate()"), OraType::date(), -1};
        if (n[0] == QLatin1String("USER"))
            return {QStringLiteral("ora_user()"), OraType::text(30), -1};
    } else {
        const QString column = n.last();
        const QStringList owner = n.mid(0, n.size() - 1);
        for (const Scope* sc = &scope; sc; sc = sc->parent) {
            bool ambiguous = false;
            const Source* s = findSource(*sc, owner, &ambiguous);
            if (!s)
                continue;
            if (ambiguous)
                raiseOra(918, QStringLiteral("column ambiguously defined"));
            bool found = false;
            TExpr t = columnOf(*s, column, &found);
            // The nearest scope that knows the owner decides: a column missing there is an error,
            // even if an outer scope has a source of that name with the column.
            if (!found)
                raiseInvalidIdentifier(joinNames(n));
            return t;
        }
        // Reached only when no scope has a source named by the owner, so a table alias with a
        // column called NEXTVAL is read as a column.
        if (column == QLatin1String("NEXTVAL") || column == QLatin1String("CURRVAL")) {
            const QString key = objectKey(owner);
            if (!catalog_.sequence(key))
                raiseOra(2289, QStringLiteral("sequence does not exist"));
            const QString fn = column == QLatin1String("NEXTVAL") ? QStringLiteral("oradb_nextval")
                                                                  : QStringLiteral("oradb_currval");
            return {QStringLiteral("%1(%2)").arg(fn, quoteText(key)), OraType::number(), -1};
        }
    }
    // A bare name can also be a function called without arguments; a procedure of that name is an
    // error in an expression.
    if (const Routine* r = findRoutine(n)) {
        if (!r->function)
            raiseOra(6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(n.last()));
        return {QStringLiteral("oradb_call(%1)").arg(quoteText(r->name)), r->returnType, -1};
    }
    raiseInvalidIdentifier(joinNames(n));
}

const Routine* Translator::Impl::findRoutine(const QStringList& n) const
{
    if (!routines_)
        return nullptr;
    const QString joined = n.join(QLatin1Char('.'));
    // For PKG.F in schema S this tries S.PKG.F first and then PKG.F as written, so a package of
    // the current schema wins over a schema called PKG. Three or more names are tried only as
    // written.
    if (n.size() < 3)
        if (const Routine* r = routines_->find(schema_ + QLatin1Char('.') + joined))
            return r;
    return n.size() > 1 ? routines_->find(joined) : nullptr;
}

QString Translator::Impl::objectKey(const QStringList& names) const
{
    if (names.size() == 1)
        return schema_ + QLatin1Char('.') + names[0];
    if (names.size() == 2)
        return names[0] + QLatin1Char('.') + names[1];
    raiseOra(903, QStringLiteral("invalid table name"));
}

Source Translator::Impl::tableSource(const TableRef& ref, const Scope* outer, int& counter)
{
    Source s;
    if (ref.query) {
        // The sub-query gets the enclosing query's scope as its parent, not the scope being
        // filled, so it cannot see its neighbours in the same FROM.
        Translation sub = query(*ref.query, outer);
        s.alias = ref.alias;
        // Without an alias the source still needs a name in SQLite, so the shared counter numbers
        // it: $q1, $q2. s.alias stays empty.
        s.sqlAlias = quoteName(ref.alias.isEmpty() ? QStringLiteral("$q%1").arg(++counter) : ref.alias);
        for (int i = 0; i < sub.columns.size(); ++i)
            s.columns.push_back({sub.columns[i].name, sub.columnTypes[i]});
        s.fromSql = QStringLiteral("(%1) AS %2").arg(sub.sql, s.sqlAlias);
        s.joinTables = sub.joinTables;
        return s;
    }
    if ((ref.names.size() == 1 || (ref.names.size() == 2 && ref.names[0] == QLatin1String("SYS"))) &&
        ref.names.last() == QLatin1String("DUAL") && !catalog_.table(objectKey(ref.names))) {
        s.alias = ref.alias.isEmpty() ? QStringLiteral("DUAL") : ref.alias;
        s.sqlAlias = quoteName(s.alias);
        s.columns.push_back({QStringLiteral("DUMMY"), OraType::text(1)});
        s.fromSql = QStringLiteral("(SELECT 'X' AS \"DUMMY\") AS %1").arg(s.sqlAlias);
        return s;
    }
    const QString key = objectKey(ref.names);
    const CatalogTable* t = catalog_.table(key);
    if (!t)
        raiseNoSuchTable();
    if (t->invalid)
        raiseViewHasErrors(*t);
    s.schema = t->schema;
    s.table = t->name;
    s.alias = ref.alias.isEmpty() ? t->name : ref.alias;
    s.sqlAlias = quoteName(s.alias);
    s.rowid = !t->view;
    s.joinTables = t->joinTables;
    s.columns.reserve(t->columns.size());
    for (const auto& c : t->columns)
        s.columns.push_back({c.name, c.type});
    // The whole key, schema and dot included, is quoted as a single SQLite table name.
    s.fromSql = QStringLiteral("%1 AS %2").arg(quoteName(key), s.sqlAlias);
    return s;
}

void Translator::Impl::addSource(Scope& scope, Source s)
{
    s.columnIndex.reserve(s.columns.size());
    for (int i = 0; i < s.columns.size(); ++i)
        s.columnIndex.insert(s.columns[i].name, i);
    int n = 1;
    QString base = s.sqlAlias;
    // Each rename starts another pass, since the new name may clash with a source already passed.
    // With EMP and EMP#2 present, a third EMP becomes EMP#2 and then EMP#3. s.alias keeps the
    // original name, which lets findSource notice the ambiguity.
    for (bool clash = true; clash;) {
        clash = false;
        for (const auto& other : scope.sources)
            if (other.sqlAlias == s.sqlAlias) {
                clash = true;
                s.sqlAlias = quoteName(QStringLiteral("%1#%2").arg(s.alias).arg(++n));
                s.fromSql.replace(base, s.sqlAlias);
                base = s.sqlAlias;
            }
    }
    // The index is the size before the push, and s.alias must be read before s is moved from.
    scope.byAlias.insert(s.alias, static_cast<int>(scope.sources.size()));
    scope.sources.push_back(std::move(s));
}

// Leaves fromSql and columnIndex empty; addSource fills the index.
Source Translator::Impl::dmlSource(const CatalogTable& table, const QString& alias)
{
    Source s;
    s.schema = table.schema;
    s.table = table.name;
    s.alias = alias.isEmpty() ? table.name : alias;
    s.sqlAlias = quoteName(s.alias);
    s.rowid = true;
    for (const auto& c : table.columns)
        s.columns.push_back({c.name, c.type});
    return s;
}

}  // namespace platform::oradb
