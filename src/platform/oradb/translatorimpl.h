#pragma once

// The translator's working state and its steps, shared by the files that
// translate names, types, expressions, functions, joins, queries, DML and
// blocks. Internal to the engine: the rest of it uses translator.h.

#include "translator.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace platform::oradb {

namespace detail {

// An expression as SQLite text, with the Oracle type it has.
struct TExpr {
    QString sql;
    OraType type;
    int param = -1;  // a bare parameter
    bool literal = false;  // a text literal: `text` holds its value
    QString text;

    TExpr() = default;
    TExpr(QString s, OraType t, int p = -1) : sql(std::move(s)), type(t), param(p) {}
};

// SQLite's function calls take at most this many arguments; longer lists
// are nested or refused.
constexpr int maxFunctionArguments = 100;

struct Column {
    QString name;
    OraType type;
};

// A table, view, sub-query or DUAL that names may refer to.
struct Source {
    QString alias;    // the name SQL uses for it (alias, or the bare table name)
    QString schema;   // tables and views: for SCHEMA.TABLE.COLUMN
    QString table;
    QString sqlAlias; // quoted alias in the SQLite text; empty inside a CHECK
    QVector<Column> columns;
    QHash<QString, int> columnIndex;  // position in `columns` by name
    bool rowid = false;
    QString fromSql;  // the FROM item
    int joinTables = 1;  // tables SQLite may flatten from it into the join (views, sub-queries)
    // An outer-joined lookup read by scalar sub-queries instead of a join:
    // "FROM table AS alias WHERE its join conditions"; empty for a joined source.
    QString lookup;
};

// The sources of one query; `parent` is the enclosing query's, for correlated names.
struct Scope {
    std::vector<Source> sources;
    // Positions in `sources` by alias (see addSource): a wide select names
    // its ninety sources a thousand times.
    QMultiHash<QString, int> byAlias;
    const Scope* parent = nullptr;
    int joinTables = 0;  // what the FROM clause holds for SQLite's join, views flattened
};

// SQLite plans at most this many tables in one join (the bits of its table masks).
constexpr int sqliteJoinLimit = 64;

// Nesting the translator takes before it refuses a statement (ORA-00600,
// statement nested too deeply). SQLite's own parser refuses about a
// hundred nested parentheses, and every nested level the translator walks
// writes one, so nothing SQLite could run is refused here; the stack a
// host's thread has (1 MB) holds this depth with room to spare.
constexpr int maxTranslationDepth = 200;

// Visits `root` and every operand below it, parents first and operands in
// order, without recursion: a chain of a hundred thousand terms is a tree
// that deep. `visit` returns false to skip a node's operands.
template <class Visit>
void forEachExpr(const ast::Expr& root, Visit&& visit)
{
    std::vector<const ast::Expr*> pending{&root};
    while (!pending.empty()) {
        const ast::Expr* e = pending.back();
        pending.pop_back();
        if (!visit(*e))
            continue;
        for (auto a = e->args.rbegin(); a != e->args.rend(); ++a)
            if (*a)
                pending.push_back(a->get());
    }
}

// The operands of nested binary `op` nodes (a AND b AND c), in order, the
// nodes themselves left out.
void binaryOperands(const ast::Expr& e, const QString& op, std::vector<const ast::Expr*>& out);

// A text literal padded as Oracle compares it with a CHAR(size) column.
QString paddedLiteral(QString text, int size);

// A dotted name as Oracle quotes it in ORA-00904.
QString joinNames(const QStringList& names);

// ORA-00932 for an operand of the wrong type.
[[noreturn]] void inconsistent(const char* expected, const OraType& got);

}  // namespace detail

class Translator::Impl {
public:
    using TExpr = detail::TExpr;
    using Source = detail::Source;
    using Scope = detail::Scope;

    Impl(const Catalog& catalog, const RoutineRegistry* routines, const QString& schema,
         bool numbersAtTextParams = false)
        : catalog_(catalog), routines_(routines), schema_(schema), numbersAtTextParams_(numbersAtTextParams)
    {
    }

    Translation result;

    // ---- conversions and comparisons (translatetypes.cpp) ----

    TExpr asNumber(TExpr t);
    TExpr asText(TExpr t);
    TExpr asDate(TExpr t);
    void textMeetsParam(TExpr& text, const TExpr& param);
    void markTextParam(int param);
    void markDateParam(int param);
    void unify(TExpr& a, TExpr& b);
    static void blankPadded(TExpr& a, TExpr& b);
    void compared(TExpr& a, TExpr& b);
    static QString groupName(const OraType& t);
    static OraType::Kind group(const OraType& t);
    OraType unifyResults(std::vector<TExpr>& results, bool textWhenFirstNull = false, bool strict = false);

    // ---- names (translatenames.cpp) ----

    const Source* findSource(const Scope& scope, const QStringList& owner, bool* ambiguous) const;
    TExpr columnOf(const Source& s, const QString& column, bool* found);
    static QString prefix(const Source& s) { return s.sqlAlias.isEmpty() ? QString() : s.sqlAlias + QLatin1Char('.'); }
    TExpr name(const ast::Expr& e, const Scope& scope);
    const Routine* findRoutine(const QStringList& n) const;
    QString objectKey(const QStringList& names) const;
    Source tableSource(const ast::TableRef& ref, const Scope* outer, int& counter);
    void addSource(Scope& scope, Source s);
    Source dmlSource(const CatalogTable& table, const QString& alias);

    // ---- expressions (translateexpression.cpp) ----

    TExpr condition(const ast::Expr& e, const Scope& scope);
    static TExpr boolean(const QString& sql) { return {sql, OraType::of(OraType::Kind::Boolean), -1}; }
    TExpr expr(const ast::Expr& e, const Scope& scope);
    bool singleRow(const ast::Query& q) const;
    TExpr caseExpr(const ast::Expr& e, const Scope& scope);

    // ---- operators (translateoperators.cpp) ----

    void concatOperands(const ast::Expr& e, std::vector<const ast::Expr*>& out);
    static const ast::Expr* chain(const ast::Expr& e, const QStringList& level, std::vector<const ast::Expr*>& operands,
                                  QStringList& ops);
    TExpr binary(const ast::Expr& e, const Scope& scope);
    TExpr arithmetic(const ast::Expr& e, const Scope& scope);
    TExpr dateArithmetic(const TExpr& a, bool plus, const TExpr& b);

    // ---- functions (translatefunctions.cpp) ----

    std::vector<TExpr> args(const ast::Expr& e, const Scope& scope);
    static void argCount(const std::vector<TExpr>& a, std::size_t min, std::size_t max);
    static QString joinSql(const std::vector<TExpr>& a);
    TExpr call(const ast::Expr& e, const Scope& scope);
    TExpr decode(std::vector<TExpr>& a);
    TExpr nullIf(std::vector<TExpr>& a);

    // ---- CAST and EXTRACT (translateconversions.cpp) ----

    TExpr cast(const ast::Expr& e, const Scope& scope);
    TExpr extract(const ast::Expr& e, const Scope& scope);

    // ---- queries (translateselect.cpp, translatejoins.cpp, translategrouping.cpp) ----

    struct Output {
        QString name;
        OraType type;
        QString sql;
        bool star = false;  // a column of * or t.*
    };

    Translation subquery(const ast::Query& q, const Scope& scope);
    Translation query(const ast::Query& q, const Scope* outer);
    QString core(const ast::SelectCore& c, const Scope* outer, std::vector<Output>& outputs, Scope& scope);
    QString fromClause(const ast::SelectCore& c, const Scope* outer, Scope& scope,
                       std::vector<const ast::Expr*>& plain);
    QSet<int> referencedSources(const ast::Expr& e, const Scope& scope, int* marked);
    QSet<int> lookupsAsSubqueries(const ast::SelectCore& c, Scope& scope,
                                  const std::vector<std::vector<const ast::Expr*>>& outerConds,
                                  const std::vector<const ast::Expr*>& plain);
    bool uniqueLookup(int source, const std::vector<const ast::Expr*>& conds, Scope& scope);
    static bool isAggregate(const ast::Expr& e);
    static bool hasAggregate(const ast::Expr& e);
    bool localColumn(const ast::Expr& e, const Scope& scope) const;
    void checkGrouping(const ast::SelectCore& c, const Scope& scope, const std::vector<Output>& outputs,
                       const QStringList& groups);

    // ---- DML and CHECK conditions (translatedml.cpp) ----

    const CatalogTable& dmlTable(const QStringList& names);
    QString store(TExpr v, const CatalogTable& table, const CatalogColumn& column);
    Translation insert(const ast::Statement& s);
    Translation update(const ast::Statement& s);
    Translation remove(const ast::Statement& s);
    QString check(const CatalogTable& table, const ast::Expr& e);

    // ---- blocks (translateblock.cpp) ----

    void addSteps(const ast::Statement& block, std::vector<BlockStep>& steps);

    // Counts one level of the translator's recursion for as long as it
    // lives; past maxTranslationDepth the statement is refused.
    class Nested {
    public:
        explicit Nested(Impl& impl);
        ~Nested() { --depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int& depth_;
    };

    const Catalog& catalog_;
    const RoutineRegistry* routines_;
    QString schema_;
    bool numbersAtTextParams_;
    int depth_ = 0;
};

}  // namespace platform::oradb
