#include "translator.h"

#include "oraerror.h"
#include "parser.h"

#include <QSet>

namespace platform::oradb {

using namespace ast;
using K = OraType::Kind;

namespace {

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

int characters(const QString& s)
{
    return static_cast<int>(s.toUcs4().size());
}

// A text literal as Oracle compares it with a CHAR(size) column, blank-padded:
// padded to the column's size, trailing blanks beyond it dropped. The
// column's stored values are padded to its size, so the plain comparison of
// the two is the blank-padded one and still uses the column's index.
QString paddedLiteral(QString text, int size)
{
    const int length = characters(text);
    if (length < size)
        return text + QString(size - length, QLatin1Char(' '));
    int end = static_cast<int>(text.size());
    int drop = length - size;
    while (drop > 0 && end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
        --drop;
    }
    text.truncate(end);
    return text;
}

struct Column {
    QString name;
    OraType type;
};

struct Source {
    QString alias;    // the name SQL uses for it (alias, or the bare table name)
    QString schema;   // tables and views: for SCHEMA.TABLE.COLUMN
    QString table;
    QString sqlAlias; // quoted alias in the SQLite text; empty inside a CHECK
    QVector<Column> columns;
    bool rowid = false;
    QString fromSql;  // the FROM item
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

QString joinNames(const QStringList& names)
{
    return names.join(QLatin1String("\".\""));
}

[[noreturn]] void inconsistent(const char* expected, const OraType& got)
{
    raiseOra(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                      .arg(QLatin1String(expected), nativeTypeName(got)));
}

bool hasOuterMark(const Expr& e)
{
    if (e.kind == Expr::Kind::Name && e.outerMark)
        return true;
    for (const auto& a : e.args)
        if (a && hasOuterMark(*a))
            return true;
    return false;
}

// (+) may appear only in plain AND-ed conditions.
void checkOuterPlacement(const Expr& e, bool underOr)
{
    if (e.kind == Expr::Kind::Name && e.outerMark && underOr)
        raiseOra(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
    const bool orHere = underOr || (e.kind == Expr::Kind::Binary && e.op == QLatin1String("OR")) ||
                        e.kind == Expr::Kind::InList || e.kind == Expr::Kind::InQuery;
    for (const auto& a : e.args)
        if (a)
            checkOuterPlacement(*a, orHere);
}

void conjuncts(const Expr* e, std::vector<const Expr*>& out)
{
    if (!e)
        return;
    if (e->kind == Expr::Kind::Binary && e->op == QLatin1String("AND")) {
        conjuncts(e->args[0].get(), out);
        conjuncts(e->args[1].get(), out);
    } else {
        out.push_back(e);
    }
}

}  // namespace

class Translator::Impl {
public:
    Impl(const Catalog& catalog, const RoutineRegistry* routines, const QString& schema, bool numbersAtTextParams = false)
        : catalog_(catalog), routines_(routines), schema_(schema), numbersAtTextParams_(numbersAtTextParams)
    {
    }

    Translation result;

    // ---- conversions ----

    TExpr asNumber(TExpr t)
    {
        switch (t.type.kind) {
        case K::Number:
        case K::Null:
        case K::Rowid:
            return t;
        case K::Date:
            inconsistent("NUMBER", t.type);
        case K::Blob:
            inconsistent("NUMBER", t.type);
        case K::Boolean:
            raiseOra(920, QStringLiteral("invalid relational operator"));
        default:
            return {QStringLiteral("ora_num(%1)").arg(t.sql), OraType::number(), -1};
        }
    }

    TExpr asText(TExpr t)
    {
        switch (t.type.kind) {
        case K::Number:
            return {QStringLiteral("ora_text_from_num(%1)").arg(t.sql), OraType::text(), -1};
        case K::Date:
            return {QStringLiteral("ora_to_char_date(%1)").arg(t.sql), OraType::text(), -1};
        case K::Rowid:
            return {QStringLiteral("CAST(%1 AS TEXT)").arg(t.sql), OraType::text(18), -1};
        case K::Boolean:
            raiseOra(920, QStringLiteral("invalid relational operator"));
        default:
            return t;
        }
    }

    TExpr asDate(TExpr t)
    {
        switch (t.type.kind) {
        case K::Date:
        case K::Null:
            return t;
        case K::Text:
        case K::Clob:
            return {QStringLiteral("ora_to_date(%1)").arg(t.sql), OraType::date(), -1};
        case K::Unknown:
            if (t.param >= 0) {
                // A date-time binds as a day number; a text is read with the
                // session's date format when bound.
                markDateParam(t.param);
                return {t.sql, OraType::date(), -1};
            }
            return {QStringLiteral("ora_to_date(%1)").arg(t.sql), OraType::date(), -1};
        case K::Boolean:
            raiseOra(920, QStringLiteral("invalid relational operator"));
        default:
            inconsistent("DATE", t.type);
        }
    }

    // A text compared with a parameter: the parameter's type is known only
    // when it is bound, and a number there makes Oracle compare the text as
    // a number.
    void textMeetsParam(TExpr& text, const TExpr& param)
    {
        if (!text.type.isTextual() || !param.type.is(K::Unknown) || param.param < 0)
            return;
        markTextParam(param.param);
        if (numbersAtTextParams_)
            text.sql = QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN ora_num(%2) ELSE %2 END)")
                           .arg(param.sql, text.sql);
    }

    void markTextParam(int param)
    {
        if (result.textParams.size() <= param)
            result.textParams.resize(param + 1);
        result.textParams[param] = true;
    }

    void markDateParam(int param)
    {
        if (result.dateParams.size() <= param)
            result.dateParams.resize(param + 1);
        result.dateParams[param] = true;
    }

    // Brings two operands to a common type for comparison, as Oracle does:
    // a date meets a date, a number meets a number (the text is converted).
    void unify(TExpr& a, TExpr& b)
    {
        if (a.type.is(K::Boolean) || b.type.is(K::Boolean))
            raiseOra(920, QStringLiteral("invalid relational operator"));
        if (a.type.is(K::Date) || b.type.is(K::Date)) {
            a = asDate(a);
            b = asDate(b);
        } else if (a.type.is(K::Number) || b.type.is(K::Number) || a.type.is(K::Rowid) || b.type.is(K::Rowid)) {
            a = asNumber(a);
            b = asNumber(b);
        }
    }

    // Oracle compares a CHAR with a text literal or another CHAR
    // blank-padded: trailing blanks do not count. A VARCHAR2 or a bound
    // value meets a CHAR without padding, as in Oracle.
    static void blankPadded(TExpr& a, TExpr& b)
    {
        auto fixed = [](const TExpr& t) { return t.type.is(K::Text) && t.type.fixedChar && t.type.size > 0; };
        if (fixed(a) && b.literal) {
            b.sql = quoteText(paddedLiteral(b.text, a.type.size));
        } else if (fixed(b) && a.literal) {
            a.sql = quoteText(paddedLiteral(a.text, b.type.size));
        } else if (fixed(a) && fixed(b) && a.type.size != b.type.size) {
            a.sql = QStringLiteral("rtrim(%1, ' ')").arg(a.sql);
            b.sql = QStringLiteral("rtrim(%1, ' ')").arg(b.sql);
        }
    }

    // Two operands of a comparison: a common type, then CHAR's padding.
    void compared(TExpr& a, TExpr& b)
    {
        unify(a, b);
        blankPadded(a, b);
    }

    TExpr condition(const Expr& e, const Scope& scope)
    {
        TExpr t = expr(e, scope);
        if (!t.type.is(K::Boolean))
            raiseOra(920, QStringLiteral("invalid relational operator"));
        return t;
    }

    static TExpr boolean(const QString& sql) { return {sql, OraType::of(K::Boolean), -1}; }

    // ---- names ----

    const Source* findSource(const Scope& scope, const QStringList& owner, bool* ambiguous) const
    {
        const Source* found = nullptr;
        for (const auto& s : scope.sources) {
            bool match = false;
            if (owner.size() == 1)
                match = s.alias == owner[0];
            else if (owner.size() == 2)
                match = s.schema == owner[0] && s.table == owner[1] && s.alias == owner[1];
            if (match) {
                if (found)
                    *ambiguous = true;
                found = &s;
            }
        }
        return found;
    }

    TExpr columnOf(const Source& s, const QString& column, bool* found)
    {
        if (column == QLatin1String("ROWID") && s.rowid) {
            *found = true;
            return {prefix(s) + QStringLiteral("rowid"), OraType::of(K::Rowid), -1};
        }
        for (const auto& c : s.columns) {
            if (c.name == column) {
                *found = true;
                return {prefix(s) + quoteName(c.name), c.type, -1};
            }
        }
        *found = false;
        return {};
    }

    static QString prefix(const Source& s) { return s.sqlAlias.isEmpty() ? QString() : s.sqlAlias + QLatin1Char('.'); }

    TExpr name(const Expr& e, const Scope& scope)
    {
        const QStringList& n = e.names;
        if (n.size() == 1) {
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
                if (!found)
                    raiseInvalidIdentifier(joinNames(n));
                return t;
            }
            if (column == QLatin1String("NEXTVAL") || column == QLatin1String("CURRVAL")) {
                const QString key = objectKey(owner);
                if (!catalog_.sequence(key))
                    raiseOra(2289, QStringLiteral("sequence does not exist"));
                const QString fn = column == QLatin1String("NEXTVAL") ? QStringLiteral("oradb_nextval")
                                                                      : QStringLiteral("oradb_currval");
                return {QStringLiteral("%1(%2)").arg(fn, quoteText(key)), OraType::number(), -1};
            }
        }
        if (const Routine* r = findRoutine(n)) {
            if (!r->function)
                raiseOra(6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(n.last()));
            return {QStringLiteral("oradb_call(%1)").arg(quoteText(r->name)), r->returnType, -1};
        }
        raiseInvalidIdentifier(joinNames(n));
    }

    const Routine* findRoutine(const QStringList& n) const
    {
        if (!routines_)
            return nullptr;
        const QString joined = n.join(QLatin1Char('.'));
        if (n.size() < 3)
            if (const Routine* r = routines_->find(schema_ + QLatin1Char('.') + joined))
                return r;
        return n.size() > 1 ? routines_->find(joined) : nullptr;
    }

    QString objectKey(const QStringList& names) const
    {
        if (names.size() == 1)
            return schema_ + QLatin1Char('.') + names[0];
        if (names.size() == 2)
            return names[0] + QLatin1Char('.') + names[1];
        raiseOra(903, QStringLiteral("invalid table name"));
    }

    // ---- expressions ----

    TExpr expr(const Expr& e, const Scope& scope)
    {
        switch (e.kind) {
        case Expr::Kind::Number:
            return {e.text, OraType::number(), -1};
        case Expr::Kind::String:
            if (e.text.isEmpty())  // Oracle's empty string is NULL
                return {QStringLiteral("NULL"), OraType::text(), -1};
        {
            TExpr t(quoteText(e.text), OraType::text(static_cast<int>(e.text.size())));
            t.literal = true;
            t.text = e.text;
            return t;
        }
        case Expr::Kind::Null:
            return {QStringLiteral("NULL"), OraType::of(K::Null), -1};
        case Expr::Kind::Param:
            result.paramCount = std::max(result.paramCount, e.param + 1);
            return {QStringLiteral("?%1").arg(e.param + 1), OraType::of(K::Unknown), e.param};
        case Expr::Kind::Name:
            return name(e, scope);
        case Expr::Kind::Call:
            return call(e, scope);
        case Expr::Kind::Unary: {
            if (e.op == QLatin1String("NOT"))
                return boolean(QStringLiteral("(NOT %1)").arg(condition(*e.args[0], scope).sql));
            TExpr a = asNumber(expr(*e.args[0], scope));
            if (e.op == QLatin1String("+"))
                return a;
            return {QStringLiteral("(-%1)").arg(a.sql), OraType::number(), -1};
        }
        case Expr::Kind::Binary:
            return binary(e, scope);
        case Expr::Kind::IsNull: {
            TExpr a = expr(*e.args[0], scope);
            if (a.type.is(K::Boolean))
                raiseOra(920, QStringLiteral("invalid relational operator"));
            return boolean(QStringLiteral("(%1 IS %2NULL)").arg(a.sql, e.negated ? QStringLiteral("NOT ") : QString()));
        }
        case Expr::Kind::Like: {
            QStringList args;
            for (const auto& a : e.args)
                args << asText(expr(*a, scope)).sql;
            const QString like = QStringLiteral("ora_like(%1)").arg(args.join(QStringLiteral(", ")));
            return boolean(e.negated ? QStringLiteral("(NOT %1)").arg(like) : like);
        }
        case Expr::Kind::Between: {
            TExpr v = expr(*e.args[0], scope);
            TExpr lo = expr(*e.args[1], scope);
            TExpr hi = expr(*e.args[2], scope);
            unify(v, lo);
            unify(v, hi);
            unify(lo, hi);
            blankPadded(v, lo);
            blankPadded(v, hi);
            return boolean(QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
                               .arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), lo.sql, hi.sql));
        }
        case Expr::Kind::InList: {
            TExpr v = expr(*e.args[0], scope);
            std::vector<TExpr> items;
            for (std::size_t i = 1; i < e.args.size(); ++i)
                items.push_back(expr(*e.args[i], scope));
            for (auto& item : items)
                unify(v, item);
            for (auto& item : items)  // the value may have been converted by a later item
                unify(v, item);
            for (auto& item : items)
                blankPadded(v, item);
            QStringList sqls;
            for (const auto& item : items)
                sqls << item.sql;
            return boolean(QStringLiteral("(%1 %2IN (%3))")
                               .arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), sqls.join(QStringLiteral(", "))));
        }
        case Expr::Kind::InQuery: {
            TExpr v = expr(*e.args[0], scope);
            Translation sub = subquery(*e.query, scope);
            if (sub.columnTypes.size() != 1)
                raiseOra(sub.columnTypes.size() > 1 ? 913 : 947,
                         sub.columnTypes.size() > 1 ? QStringLiteral("too many values") : QStringLiteral("not enough values"));
            // As in a comparison, a text meeting a number or a date is
            // converted: the value when it is the text, else the
            // sub-query's column, read through an outer select.
            const OraType& column = sub.columnTypes[0];
            QString subSql = sub.sql;
            if (column.is(K::Number) && !v.type.is(K::Number)) {
                v = asNumber(v);
            } else if (column.is(K::Date) && !v.type.is(K::Date)) {
                v = asDate(v);
            } else if (column.isTextual() && (v.type.is(K::Number) || v.type.is(K::Date))) {
                const QString converted = v.type.is(K::Number) ? QStringLiteral("ora_num") : QStringLiteral("ora_to_date");
                subSql = QStringLiteral("SELECT %1(%2) FROM (%3) AS \"$in\"")
                             .arg(converted, quoteName(sub.columns[0].name), sub.sql);
            } else if (column.is(K::Text) && column.fixedChar && v.literal) {
                v.sql = quoteText(paddedLiteral(v.text, column.size));
            }
            return boolean(QStringLiteral("(%1 %2IN (%3))")
                               .arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), subSql));
        }
        case Expr::Kind::Exists: {
            Translation sub = subquery(*e.query, scope);
            return boolean(QStringLiteral("(EXISTS (%1))").arg(sub.sql));
        }
        case Expr::Kind::ScalarQuery: {
            Translation sub = subquery(*e.query, scope);
            if (sub.columnTypes.size() != 1)
                raiseOra(913, QStringLiteral("too many values"));
            if (singleRow(*e.query))
                return {QStringLiteral("(%1)").arg(sub.sql), sub.columnTypes[0], -1};
            // SQLite would take the first row; Oracle refuses a second one.
            return {QStringLiteral("(SELECT oradb_single_row(count(*), %1) FROM (%2 LIMIT 2) AS \"$sq\")")
                        .arg(quoteName(sub.columns[0].name), sub.sql),
                    sub.columnTypes[0], -1};
        }
        case Expr::Kind::Case:
            return caseExpr(e, scope);
        case Expr::Kind::Trim: {
            TExpr s = asText(expr(*e.args.back(), scope));
            if (e.args.size() == 2) {
                TExpr ch = asText(expr(*e.args[0], scope));
                return {QStringLiteral("ora_trim_chars('%1', %2, %3)").arg(e.text, ch.sql, s.sql), OraType::text(), -1};
            }
            const char* fn = e.text == QLatin1String("L") ? "ora_ltrim" : e.text == QLatin1String("T") ? "ora_rtrim" : "ora_trim";
            return {QStringLiteral("%1(%2)").arg(QLatin1String(fn), s.sql), OraType::text(), -1};
        }
        }
        raiseOra(936, QStringLiteral("missing expression"));
    }

    static bool isAggregate(const Expr& e)
    {
        static const QStringList names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                          QStringLiteral("MIN"), QStringLiteral("MAX")};
        return e.kind == Expr::Kind::Call && e.names.size() == 1 && names.contains(e.names[0]);
    }

    // A query that cannot give more than one row: one aggregate without
    // GROUP BY, or a value from DUAL alone.
    bool singleRow(const Query& q) const
    {
        if (q.cores.size() != 1 || q.cores[0].items.size() != 1 || !q.cores[0].items[0].expr)
            return false;
        const SelectCore& c = q.cores[0];
        if (c.groupBy.empty() && !c.having && isAggregate(*c.items[0].expr))
            return true;
        return c.from.size() == 1 && c.from[0].joins.empty() && !c.where && c.groupBy.empty() &&
               c.from[0].names.size() == 1 && c.from[0].names[0] == QLatin1String("DUAL") &&
               !catalog_.table(objectKey(c.from[0].names));
    }

    void concatOperands(const Expr& e, std::vector<const Expr*>& out)
    {
        if (e.kind == Expr::Kind::Binary && e.op == QLatin1String("||")) {
            concatOperands(*e.args[0], out);
            concatOperands(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    // The operands of a left-deep chain of operators of one level (a AND b
    // AND c, a + b - c), first operand first; `ops` gets the operator before
    // each later operand. Walking the chain keeps long chains off the stack.
    static const Expr* chain(const Expr& e, const QStringList& level, std::vector<const Expr*>& operands, QStringList& ops)
    {
        const Expr* x = &e;
        while (x->kind == Expr::Kind::Binary && level.contains(x->op)) {
            operands.push_back(x->args[1].get());
            ops.push_back(x->op);
            x = x->args[0].get();
        }
        operands.push_back(x);
        std::reverse(operands.begin(), operands.end());
        std::reverse(ops.begin(), ops.end());
        return x;
    }

    TExpr binary(const Expr& e, const Scope& scope)
    {
        const QString& op = e.op;
        if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
            std::vector<const Expr*> operands;
            QStringList ops;
            chain(e, QStringList{op}, operands, ops);
            QStringList sqls;
            for (const Expr* x : operands)
                sqls << condition(*x, scope).sql;
            // One flat list: SQLite's parser refuses about a hundred nested parentheses.
            return boolean(QStringLiteral("(%1)").arg(sqls.join(QLatin1Char(' ') + op + QLatin1Char(' '))));
        }
        if (op == QLatin1String("||")) {
            std::vector<const Expr*> parts;
            concatOperands(e, parts);
            QStringList sqls;
            for (const Expr* p : parts) {
                TExpr t = expr(*p, scope);
                if (t.type.is(K::Date) || t.type.is(K::Rowid) || t.type.is(K::Boolean))
                    t = asText(t);
                sqls << t.sql;
            }
            // ora_concat of at most maxFunctionArguments each, nested: NULLs
            // are still ignored and an all-NULL part stays NULL.
            while (sqls.size() > maxFunctionArguments) {
                QStringList grouped;
                for (int i = 0; i < sqls.size(); i += maxFunctionArguments)
                    grouped << QStringLiteral("ora_concat(%1)").arg(sqls.mid(i, maxFunctionArguments).join(QStringLiteral(", ")));
                sqls = grouped;
            }
            return {QStringLiteral("ora_concat(%1)").arg(sqls.join(QStringLiteral(", "))), OraType::text(), -1};
        }
        if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") || op == QLatin1String("/"))
            return arithmetic(e, scope);
        TExpr a = expr(*e.args[0], scope);
        TExpr b = expr(*e.args[1], scope);
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String("<=") || op == QLatin1String(">") || op == QLatin1String(">=")) {
            compared(a, b);
            textMeetsParam(a, b);
            textMeetsParam(b, a);
            return boolean(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql));
        }
        raiseOra(936, QStringLiteral("missing expression"));
    }

    // A chain of + and - (or of * and /), left to right. Numbers add up in
    // one flat SQLite sum; a date takes days added or subtracted.
    TExpr arithmetic(const Expr& e, const Scope& scope)
    {
        const bool additive = e.op == QLatin1String("+") || e.op == QLatin1String("-");
        const QStringList level = additive ? QStringList{QStringLiteral("+"), QStringLiteral("-")}
                                           : QStringList{QStringLiteral("*"), QStringLiteral("/")};
        std::vector<const Expr*> operands;
        QStringList ops;
        chain(e, level, operands, ops);
        TExpr acc = expr(*operands[0], scope);
        bool open = false;  // acc.sql is a sum or product still without its parentheses
        auto close = [&] {
            if (open)
                acc.sql = QStringLiteral("(%1)").arg(acc.sql);
            open = false;
        };
        for (int i = 0; i < ops.size(); ++i) {
            const QString& op = ops[i];
            TExpr b = expr(*operands[static_cast<std::size_t>(i) + 1], scope);
            if (additive && (acc.type.is(K::Date) || b.type.is(K::Date))) {
                close();
                acc = dateArithmetic(acc, op == QLatin1String("+"), b);
                continue;
            }
            if (!open)
                acc = asNumber(acc);
            b = asNumber(b);
            if (op == QLatin1String("/")) {
                close();
                acc = {QStringLiteral("ora_div(%1, %2)").arg(acc.sql, b.sql), OraType::number(), -1};
                continue;
            }
            acc = {QStringLiteral("%1 %2 %3").arg(acc.sql, op, b.sql), OraType::number(), -1};
            open = true;
        }
        close();
        return acc;
    }

    TExpr dateArithmetic(const TExpr& a, bool plus, const TExpr& b)
    {
        if (a.type.is(K::Date) && b.type.is(K::Date)) {
            if (plus)
                raiseOra(975, QStringLiteral("date + date not allowed"));
            // Dates hold whole seconds, so their distance is whole
            // seconds too; rounding drops the error of the day numbers.
            return {QStringLiteral("ora_days_between(%1, %2)").arg(a.sql, b.sql), OraType::number(), -1};
        }
        if (a.type.is(K::Date)) {
            const TExpr n = asNumber(b);
            return {plus ? QStringLiteral("ora_date_add(%1, %2)").arg(a.sql, n.sql)
                         : QStringLiteral("ora_date_add(%1, -(%2))").arg(a.sql, n.sql),
                    OraType::date(), -1};
        }
        if (!plus)
            inconsistent("NUMBER", b.type);
        const TExpr n = asNumber(a);
        return {QStringLiteral("ora_date_add(%1, %2)").arg(b.sql, n.sql), OraType::date(), -1};
    }

    TExpr caseExpr(const Expr& e, const Scope& scope)
    {
        std::size_t i = 0;
        QString sql = QStringLiteral("CASE");
        TExpr operand;
        if (e.hasOperand)
            operand = expr(*e.args[i++], scope);
        const std::size_t whenEnd = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<TExpr> results;
        QStringList whens;
        for (; i < whenEnd; i += 2) {
            if (e.hasOperand) {
                TExpr v = expr(*e.args[i], scope);
                TExpr o = operand;
                compared(o, v);
                whens << QStringLiteral(" WHEN %1 = %2 THEN ").arg(o.sql, v.sql);
            } else {
                whens << QStringLiteral(" WHEN %1 THEN ").arg(condition(*e.args[i], scope).sql);
            }
            results.push_back(expr(*e.args[i + 1], scope));
        }
        if (e.hasElse)
            results.push_back(expr(*e.args.back(), scope));
        const OraType type = unifyResults(results, false, true);
        for (int w = 0; w < whens.size(); ++w)
            sql += whens[w] + results[static_cast<std::size_t>(w)].sql;
        if (e.hasElse)
            sql += QStringLiteral(" ELSE ") + results.back().sql;
        sql += QStringLiteral(" END");
        return {QStringLiteral("(%1)").arg(sql), type, -1};
    }

    static QString groupName(const OraType& t)
    {
        return t.is(K::Text) ? QStringLiteral("CHAR") : nativeTypeName(t);
    }

    static K group(const OraType& t)
    {
        return t.is(K::Clob) || t.is(K::Rowid) ? K::Text : t.kind;
    }

    // The type of a CASE or DECODE: the first result that is not NULL; other
    // results are converted to it.
    // CASE (`strict`) refuses results of another type group, as Oracle does;
    // DECODE and NVL convert them, and a date meets no number in either.
    OraType unifyResults(std::vector<TExpr>& results, bool textWhenFirstNull = false, bool strict = false)
    {
        OraType type = OraType::of(K::Null);
        if (textWhenFirstNull && !results.empty() && results[0].type.is(K::Null))
            type = OraType::text();
        else
            for (const auto& r : results)
                if (!r.type.is(K::Null) && !r.type.is(K::Unknown)) {
                    type = r.type;
                    break;
                }
        for (auto& r : results) {
            if (r.type.is(K::Boolean))
                raiseOra(920, QStringLiteral("invalid relational operator"));
            const bool typed = !r.type.is(K::Null) && !r.type.is(K::Unknown) && r.sql != QLatin1String("NULL");
            if (typed && ((strict && group(r.type) != group(type)) || (type.is(K::Date) && r.type.is(K::Number))))
                raiseOra(932, QStringLiteral("inconsistent datatypes: expected %1 got %2").arg(groupName(type), groupName(r.type)));
            if (type.is(K::Number) && !r.type.is(K::Number))
                r = asNumber(r);
            else if (type.is(K::Text) && (r.type.is(K::Number) || r.type.is(K::Date)))
                r = asText(r);
            else if (type.is(K::Date) && r.type.is(K::Text))
                r = asDate(r);
        }
        if (type.is(K::Text)) {
            int size = 0;
            for (const auto& r : results) {
                if (r.type.is(K::Null))
                    continue;
                if (!r.type.is(K::Text) || r.type.size == 0) {
                    size = 0;
                    break;
                }
                size = std::max(size, r.type.size);
            }
            type.size = size;
        }
        return type;
    }

    std::vector<TExpr> args(const Expr& e, const Scope& scope)
    {
        std::vector<TExpr> out;
        for (const auto& a : e.args)
            out.push_back(expr(*a, scope));
        return out;
    }

    static void argCount(const std::vector<TExpr>& a, std::size_t min, std::size_t max)
    {
        if (a.size() > max && max >= static_cast<std::size_t>(maxFunctionArguments))
            raiseOra(939, QStringLiteral("too many arguments for function"));
        if (a.size() < min || a.size() > max)
            raiseOra(909, QStringLiteral("invalid number of arguments"));
    }

    static QString joinSql(const std::vector<TExpr>& a)
    {
        QStringList s;
        for (const auto& t : a)
            s << t.sql;
        return s.join(QStringLiteral(", "));
    }

    TExpr call(const Expr& e, const Scope& scope)
    {
        const QString fn = e.names.size() == 1 ? e.names[0] : QString();
        if (fn == QLatin1String("COUNT")) {
            if (e.star)
                return {QStringLiteral("count(*)"), OraType::number(), -1};
            auto a = args(e, scope);
            argCount(a, 1, 1);
            return {QStringLiteral("count(%1%2)").arg(e.distinct ? QStringLiteral("DISTINCT ") : QString(), a[0].sql),
                    OraType::number(), -1};
        }
        if (e.star)
            raiseOra(936, QStringLiteral("missing expression"));
        std::vector<TExpr> a = args(e, scope);
        const QString distinct = e.distinct ? QStringLiteral("DISTINCT ") : QString();
        if (fn == QLatin1String("SUM") || fn == QLatin1String("AVG")) {
            argCount(a, 1, 1);
            return {QStringLiteral("%1(%2%3)").arg(fn.toLower(), distinct, asNumber(a[0]).sql), OraType::number(), -1};
        }
        if (fn == QLatin1String("MIN") || fn == QLatin1String("MAX")) {
            argCount(a, 1, 1);
            return {QStringLiteral("%1(%2%3)").arg(fn.toLower(), distinct, a[0].sql), a[0].type, -1};
        }
        if (e.distinct)
            raiseOra(936, QStringLiteral("missing expression"));
        auto text1 = [&](const char* name) {
            argCount(a, 1, 1);
            return TExpr{QStringLiteral("%1(%2)").arg(QLatin1String(name), asText(a[0]).sql), OraType::text(a[0].type.size), -1};
        };
        auto numeric = [&](const char* name, std::size_t min, std::size_t max) {
            argCount(a, min, max);
            QStringList s;
            for (auto& t : a)
                s << asNumber(t).sql;
            return TExpr{QStringLiteral("%1(%2)").arg(QLatin1String(name), s.join(QStringLiteral(", "))), OraType::number(), -1};
        };
        if (fn == QLatin1String("UPPER"))
            return text1("ora_upper");
        if (fn == QLatin1String("LOWER"))
            return text1("ora_lower");
        if (fn == QLatin1String("INITCAP"))
            return text1("ora_initcap");
        if (fn == QLatin1String("LTRIM") || fn == QLatin1String("RTRIM")) {
            argCount(a, 1, 2);
            QStringList s;
            for (auto& t : a)
                s << asText(t).sql;
            return {QStringLiteral("ora_%1(%2)").arg(fn.toLower(), s.join(QStringLiteral(", "))), OraType::text(), -1};
        }
        if (fn == QLatin1String("SUBSTR")) {
            argCount(a, 2, 3);
            QString s = QStringLiteral("ora_substr(%1, %2").arg(asText(a[0]).sql, asNumber(a[1]).sql);
            if (a.size() == 3)
                s += QStringLiteral(", ") + asNumber(a[2]).sql;
            return {s + QLatin1Char(')'), OraType::text(a[0].type.is(K::Text) ? a[0].type.size : 0), -1};
        }
        if (fn == QLatin1String("INSTR")) {
            argCount(a, 2, 4);
            QString s = QStringLiteral("ora_instr(%1, %2").arg(asText(a[0]).sql, asText(a[1]).sql);
            for (std::size_t i = 2; i < a.size(); ++i)
                s += QStringLiteral(", ") + asNumber(a[i]).sql;
            return {s + QLatin1Char(')'), OraType::number(), -1};
        }
        if (fn == QLatin1String("LENGTH")) {
            argCount(a, 1, 1);
            return {QStringLiteral("ora_length(%1)").arg(asText(a[0]).sql), OraType::number(), -1};
        }
        if (fn == QLatin1String("LPAD") || fn == QLatin1String("RPAD")) {
            argCount(a, 2, 3);
            QString s = QStringLiteral("ora_%1(%2, %3").arg(fn.toLower(), asText(a[0]).sql, asNumber(a[1]).sql);
            if (a.size() == 3)
                s += QStringLiteral(", ") + asText(a[2]).sql;
            return {s + QLatin1Char(')'), OraType::text(), -1};
        }
        if (fn == QLatin1String("REPLACE")) {
            argCount(a, 2, 3);
            QStringList s;
            for (auto& t : a)
                s << asText(t).sql;
            return {QStringLiteral("ora_replace(%1)").arg(s.join(QStringLiteral(", "))), OraType::text(), -1};
        }
        if (fn == QLatin1String("CONCAT")) {
            argCount(a, 2, 2);
            for (auto& t : a)
                if (t.type.is(K::Date) || t.type.is(K::Rowid))
                    t = asText(t);
            return {QStringLiteral("ora_concat(%1)").arg(joinSql(a)), OraType::text(), -1};
        }
        if (fn == QLatin1String("CHR")) {
            argCount(a, 1, 1);
            return {QStringLiteral("ora_chr(%1)").arg(asNumber(a[0]).sql), OraType::text(1), -1};
        }
        if (fn == QLatin1String("ASCII")) {
            argCount(a, 1, 1);
            return {QStringLiteral("ora_ascii(%1)").arg(asText(a[0]).sql), OraType::number(), -1};
        }
        if (fn == QLatin1String("TO_CHAR")) {
            argCount(a, 1, 2);
            const QString fmt = a.size() == 2 ? QStringLiteral(", ") + asText(a[1]).sql : QString();
            if (a[0].type.is(K::Date))
                return {QStringLiteral("ora_to_char_date(%1%2)").arg(a[0].sql, fmt), OraType::text(), -1};
            if (a[0].type.is(K::Number) || (a.size() == 2 && !a[0].type.isTextual()))
                return {QStringLiteral("ora_to_char_num(%1%2)").arg(asNumber(a[0]).sql, fmt), OraType::text(), -1};
            if (a.size() == 2)
                return {QStringLiteral("ora_to_char_num(%1%2)").arg(asNumber(a[0]).sql, fmt), OraType::text(), -1};
            return {QStringLiteral("ora_to_char_text(%1)").arg(asText(a[0]).sql), OraType::text(a[0].type.size), -1};
        }
        if (fn == QLatin1String("TO_NUMBER")) {
            argCount(a, 1, 2);
            if (a[0].type.is(K::Number) && a.size() == 1)
                return a[0];
            const QString fmt = a.size() == 2 ? QStringLiteral(", ") + asText(a[1]).sql : QString();
            return {QStringLiteral("ora_to_number(%1%2)").arg(asText(a[0]).sql, fmt), OraType::number(), -1};
        }
        if (fn == QLatin1String("TO_DATE")) {
            argCount(a, 1, 2);
            if (a[0].type.is(K::Date) && a.size() == 1)
                return a[0];
            const QString fmt = a.size() == 2 ? QStringLiteral(", ") + asText(a[1]).sql : QString();
            return {QStringLiteral("ora_to_date(%1%2)").arg(asText(a[0]).sql, fmt), OraType::date(), -1};
        }
        if (fn == QLatin1String("TRUNC") || fn == QLatin1String("ROUND")) {
            argCount(a, 1, 2);
            const QString lower = fn.toLower();
            if (a[0].type.is(K::Date)) {
                const QString fmt = a.size() == 2 ? QStringLiteral(", ") + asText(a[1]).sql : QString();
                return {QStringLiteral("ora_%1_date(%2%3)").arg(lower, a[0].sql, fmt), OraType::date(), -1};
            }
            const QString digits = a.size() == 2 ? QStringLiteral(", ") + asNumber(a[1]).sql : QString();
            return {QStringLiteral("ora_%1_num(%2%3)").arg(lower, asNumber(a[0]).sql, digits), OraType::number(), -1};
        }
        if (fn == QLatin1String("ADD_MONTHS")) {
            argCount(a, 2, 2);
            return {QStringLiteral("ora_add_months(%1, %2)").arg(asDate(a[0]).sql, asNumber(a[1]).sql), OraType::date(), -1};
        }
        if (fn == QLatin1String("LAST_DAY")) {
            argCount(a, 1, 1);
            return {QStringLiteral("ora_last_day(%1)").arg(asDate(a[0]).sql), OraType::date(), -1};
        }
        if (fn == QLatin1String("MONTHS_BETWEEN")) {
            argCount(a, 2, 2);
            return {QStringLiteral("ora_months_between(%1, %2)").arg(asDate(a[0]).sql, asDate(a[1]).sql), OraType::number(), -1};
        }
        if (fn == QLatin1String("MOD"))
            return numeric("ora_mod", 2, 2);
        if (fn == QLatin1String("ABS") || fn == QLatin1String("SIGN") || fn == QLatin1String("CEIL") ||
            fn == QLatin1String("FLOOR") || fn == QLatin1String("SQRT")) {
            const QByteArray name = "ora_" + fn.toLower().toLatin1();
            return numeric(name.constData(), 1, 1);
        }
        if (fn == QLatin1String("POWER"))
            return numeric("ora_power", 2, 2);
        if (fn == QLatin1String("GREATEST") || fn == QLatin1String("LEAST")) {
            argCount(a, 1, maxFunctionArguments);
            const OraType type = a[0].type;
            for (std::size_t i = 1; i < a.size(); ++i) {
                if (type.is(K::Number))
                    a[i] = asNumber(a[i]);
                else if (type.is(K::Date))
                    a[i] = asDate(a[i]);
                else if (a[i].type.is(K::Number) || a[i].type.is(K::Date))
                    a[i] = asText(a[i]);
            }
            return {QStringLiteral("ora_%1(%2)").arg(fn.toLower(), joinSql(a)), type, -1};
        }
        if (fn == QLatin1String("NVL")) {
            argCount(a, 2, 2);
            std::vector<TExpr> r = {a[0], a[1]};
            const OraType type = unifyResults(r);
            return {QStringLiteral("coalesce(%1, %2)").arg(r[0].sql, r[1].sql), type, -1};
        }
        if (fn == QLatin1String("NVL2")) {
            argCount(a, 3, 3);
            std::vector<TExpr> r = {a[1], a[2]};
            const OraType type = unifyResults(r);
            return {QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END)").arg(a[0].sql, r[0].sql, r[1].sql), type, -1};
        }
        if (fn == QLatin1String("COALESCE")) {
            argCount(a, 1, maxFunctionArguments);
            const OraType type = unifyResults(a);
            if (a.size() == 1)
                return a[0];
            return {QStringLiteral("coalesce(%1)").arg(joinSql(a)), type, -1};
        }
        if (fn == QLatin1String("DECODE"))
            return decode(a);
        if (fn == QLatin1String("SYSDATE") || fn == QLatin1String("USER"))
            raiseOra(923, QStringLiteral("FROM keyword not found where expected"));
        if (const Routine* r = findRoutine(e.names)) {
            if (!r->function)
                raiseOra(6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(e.names.last()));
            argCount(a, 0, maxFunctionArguments - 1);
            QString sql = QStringLiteral("oradb_call(%1").arg(quoteText(r->name));
            for (auto& t : a) {
                if (t.type.is(K::Boolean))
                    raiseOra(920, QStringLiteral("invalid relational operator"));
                sql += QStringLiteral(", ") + (t.type.is(K::Rowid) ? asText(t).sql : t.sql);
            }
            return {sql + QLatin1Char(')'), r->returnType, -1};
        }
        raiseInvalidIdentifier(joinNames(e.names));
    }

    // DECODE(e, s1, r1, ..., [default]): NULL matches NULL, the first match
    // wins; e and the searches compare as the first search's type; the
    // results take the first result's type (a NULL first result gives text).
    TExpr decode(std::vector<TExpr>& a)
    {
        if (a.size() < 3)
            raiseOra(938, QStringLiteral("not enough arguments for function"));
        TExpr value = a[0];
        const OraType searchType = a[1].type.is(K::Null) ? value.type : a[1].type;
        auto toSearch = [&](TExpr t) {
            if (searchType.is(K::Number))
                return asNumber(t);
            if (searchType.is(K::Date))
                return asDate(t);
            if (searchType.is(K::Text) && (t.type.is(K::Number) || t.type.is(K::Date)))
                return asText(t);
            return t;
        };
        value = toSearch(value);
        std::vector<TExpr> results;
        QStringList searches;
        std::size_t i = 1;
        for (; i + 1 < a.size(); i += 2) {
            searches << toSearch(a[i]).sql;
            results.push_back(a[i + 1]);
        }
        const bool hasDefault = i < a.size();
        if (hasDefault)
            results.push_back(a[i]);
        const OraType type = unifyResults(results, true);
        QString sql = QStringLiteral("(CASE");
        for (int s = 0; s < searches.size(); ++s)
            sql += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(value.sql, searches[s], results[static_cast<std::size_t>(s)].sql);
        if (hasDefault)
            sql += QStringLiteral(" ELSE ") + results.back().sql;
        sql += QStringLiteral(" END)");
        return {sql, type, -1};
    }

    // ---- queries ----

    Translation subquery(const Query& q, const Scope& scope)
    {
        return query(q, &scope);
    }

    Source tableSource(const TableRef& ref, const Scope* outer, int& counter)
    {
        Source s;
        if (ref.query) {
            Translation sub = query(*ref.query, outer);
            s.alias = ref.alias;
            s.sqlAlias = quoteName(ref.alias.isEmpty() ? QStringLiteral("$q%1").arg(++counter) : ref.alias);
            for (int i = 0; i < sub.columns.size(); ++i)
                s.columns.push_back({sub.columns[i].name, sub.columnTypes[i]});
            s.fromSql = QStringLiteral("(%1) AS %2").arg(sub.sql, s.sqlAlias);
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
        s.schema = t->schema;
        s.table = t->name;
        s.alias = ref.alias.isEmpty() ? t->name : ref.alias;
        s.sqlAlias = quoteName(s.alias);
        s.rowid = !t->view;
        for (const auto& c : t->columns)
            s.columns.push_back({c.name, c.type});
        s.fromSql = QStringLiteral("%1 AS %2").arg(quoteName(key), s.sqlAlias);
        return s;
    }

    void addSource(Scope& scope, Source s)
    {
        int n = 1;
        QString base = s.sqlAlias;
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
        scope.sources.push_back(std::move(s));
    }

    // Indexes of the sources a condition names (this scope only).
    QSet<int> referencedSources(const Expr& e, const Scope& scope, int* marked)
    {
        QSet<int> found;
        std::function<void(const Expr&)> walk = [&](const Expr& x) {
            if (x.kind == Expr::Kind::Name) {
                int hit = -1;
                for (int i = 0; i < static_cast<int>(scope.sources.size()); ++i) {
                    const Source& s = scope.sources[static_cast<std::size_t>(i)];
                    bool match = false;
                    if (x.names.size() == 1) {
                        for (const auto& c : s.columns)
                            match = match || c.name == x.names[0];
                    } else if (x.names.size() >= 2) {
                        const QStringList owner = x.names.mid(0, x.names.size() - 1);
                        match = owner.size() == 1 ? s.alias == owner[0]
                                                  : (s.schema == owner[0] && s.table == owner[1] && s.alias == owner[1]);
                    }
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
            }
            for (const auto& a : x.args)
                if (a)
                    walk(*a);
        };
        walk(e);
        return found;
    }

    struct Output {
        QString name;
        OraType type;
        QString sql;
        bool star = false;  // a column of * or t.*
    };

    QString core(const SelectCore& c, const Scope* outer, std::vector<Output>& outputs, Scope& scope)
    {
        scope.parent = outer;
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
        conjuncts(c.where.get(), where);
        std::vector<std::vector<const Expr*>> outerConds(scope.sources.size());
        std::vector<QSet<int>> outerDeps(scope.sources.size());
        std::vector<const Expr*> plain;
        if (c.where)
            checkOuterPlacement(*c.where, false);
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

        QString from;
        if (!ansi) {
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
            std::size_t ji = 0;
            for (std::size_t g = 0; g < c.from.size(); ++g) {
                const auto& ref = c.from[g];
                QString item = scope.sources[static_cast<std::size_t>(groups[g][0])].fromSql;
                for (std::size_t j = 0; j < ref.joins.size(); ++j) {
                    const Source& s = scope.sources[static_cast<std::size_t>(groups[g][j + 1])];
                    item += QStringLiteral(" %1 %2 ON %3")
                                .arg(ref.joins[j].left ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"), s.fromSql,
                                     condition(*ref.joins[j].on, scope).sql);
                    ++ji;
                }
                from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + item;
            }
        }

        // Select list.
        QStringList items;
        for (const auto& item : c.items) {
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
                    for (const auto& col : s.columns)
                        outputs.push_back({col.name, col.type, prefix(s) + quoteName(col.name), true});
                }
                if (!any)
                    raiseInvalidIdentifier(joinNames(item.starOwner));
                continue;
            }
            TExpr t = expr(*item.expr, scope);
            if (t.type.is(K::Boolean))
                raiseOra(923, QStringLiteral("FROM keyword not found where expected"));
            QString outName = item.alias;
            if (outName.isEmpty())
                outName = item.expr->kind == Expr::Kind::Name ? item.expr->names.last() : item.display;
            if (t.type.is(K::Rowid))
                t = TExpr{QStringLiteral("CAST(%1 AS TEXT)").arg(t.sql), OraType::of(K::Rowid), -1};
            if (t.type.is(K::Unknown) && t.param >= 0)
                t.type = OraType::text();
            outputs.push_back({outName, t.type, t.sql});
        }
        for (const auto& o : outputs)
            items << QStringLiteral("%1 AS %2").arg(o.sql, quoteName(o.name));

        QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                          .arg(c.distinct ? QStringLiteral("DISTINCT ") : QString(), items.join(QStringLiteral(", ")), from);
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
        checkGrouping(c, scope, outputs, groupSqls);
        if (c.having)
            sql += QStringLiteral(" HAVING ") + condition(*c.having, scope).sql;
        return sql;
    }

    static bool hasAggregate(const Expr& e)
    {
        if (isAggregate(e))
            return true;
        for (const auto& a : e.args)
            if (a && hasAggregate(*a))
                return true;
        return false;
    }

    // A column of this query's own tables (not of an enclosing query's).
    bool localColumn(const Expr& e, const Scope& scope) const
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
    void checkGrouping(const SelectCore& c, const Scope& scope, const std::vector<Output>& outputs, const QStringList& groups)
    {
        bool grouped = !groups.isEmpty() || c.having;
        for (const auto& item : c.items)
            grouped = grouped || (item.expr && hasAggregate(*item.expr));
        if (!grouped)
            return;
        const int code = groups.isEmpty() ? 937 : 979;
        std::function<void(const Expr&)> check = [&](const Expr& e) {
            switch (e.kind) {
            case Expr::Kind::Number:
            case Expr::Kind::String:
            case Expr::Kind::Null:
            case Expr::Kind::Param:
            case Expr::Kind::ScalarQuery:
            case Expr::Kind::Exists:
                return;
            default:
                break;
            }
            if (isAggregate(e) || (!groups.isEmpty() && groups.contains(expr(e, scope).sql)))
                return;
            if (localColumn(e, scope))
                raiseOra(code, code == 979 ? QStringLiteral("not a GROUP BY expression")
                                           : QStringLiteral("not a single-group group function"));
            for (const auto& a : e.args)
                if (a)
                    check(*a);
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

    Translation query(const Query& q, const Scope* outer)
    {
        Translation t;
        std::vector<Output> first;
        Scope firstScope;
        QString sql;
        for (std::size_t i = 0; i < q.cores.size(); ++i) {
            std::vector<Output> outputs;
            Scope scope;
            const QString coreSql = core(q.cores[i], outer, outputs, scope);
            if (i == 0) {
                first = outputs;
                firstScope = std::move(scope);
                sql = coreSql;
                continue;
            }
            if (outputs.size() != first.size())
                raiseOra(1789, QStringLiteral("query block has incorrect number of result columns"));
            for (std::size_t c = 0; c < first.size(); ++c) {
                OraType& a = first[c].type;
                const OraType& b = outputs[c].type;
                if (a.is(K::Null) || a.is(K::Unknown))
                    a = b;
                else if (!b.is(K::Null) && !b.is(K::Unknown) && a.kind != b.kind && !(a.isTextual() && b.isTextual()))
                    raiseOra(1790, QStringLiteral("expression must have same datatype as corresponding expression"));
                else if (a.is(K::Text) && b.is(K::Text))
                    a.size = std::max(a.size, b.size);
            }
            const QString& op = q.setOps[i - 1];
            sql += QLatin1Char(' ') + (op == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : op) + QLatin1Char(' ') + coreSql;
        }
        if (!q.orderBy.empty()) {
            QStringList order;
            for (const auto& o : q.orderBy) {
                QString key;
                const Expr& e = *o.expr;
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
        for (const auto& o : first) {
            t.columns.push_back(columnInfo(o.name, o.type));
            t.columnTypes.push_back(o.type);
        }
        return t;
    }

    // ---- DML ----

    const CatalogTable& dmlTable(const QStringList& names)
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
    QString store(TExpr v, const CatalogTable& table, const CatalogColumn& column)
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

    Translation insert(const Statement& s)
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

    Source dmlSource(const CatalogTable& table, const QString& alias)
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

    Translation update(const Statement& s)
    {
        const CatalogTable& table = dmlTable(s.names);
        Scope scope;
        scope.sources.push_back(dmlSource(table, s.alias));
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

    Translation remove(const Statement& s)
    {
        const CatalogTable& table = dmlTable(s.names);
        Scope scope;
        scope.sources.push_back(dmlSource(table, s.alias));
        result.sql = QStringLiteral("DELETE FROM %1 AS %2").arg(quoteName(table.key()), scope.sources[0].sqlAlias);
        if (s.where)
            result.sql += QStringLiteral(" WHERE ") + condition(*s.where, scope).sql;
        result.kind = Translation::Kind::Dml;
        return result;
    }

    QString check(const CatalogTable& table, const Expr& e)
    {
        Scope scope;
        Source s;
        s.schema = table.schema;
        s.table = table.name;
        s.alias = table.name;
        for (const auto& c : table.columns)
            s.columns.push_back({c.name, c.type});
        scope.sources.push_back(std::move(s));
        return condition(e, scope).sql;
    }

    const Catalog& catalog_;
    const RoutineRegistry* routines_;
    QString schema_;
    bool numbersAtTextParams_;
};

Translator::Translator(const Catalog& catalog, const RoutineRegistry* routines, QString schema)
    : catalog_(catalog), routines_(routines), schema_(std::move(schema))
{
}

QString Translator::objectKey(const QStringList& names) const
{
    Impl impl(catalog_, routines_, schema_);
    return impl.objectKey(names);
}

Translation Translator::translateQuery(const ast::Query& query)
{
    Impl impl(catalog_, routines_, schema_);
    Translation t = impl.query(query, nullptr);
    t.kind = Translation::Kind::Query;
    t.paramCount = impl.result.paramCount;
    t.dateParams = impl.result.dateParams;
    return t;
}

QString Translator::translateCheck(const CatalogTable& table, const ast::Expr& condition)
{
    Impl impl(catalog_, routines_, schema_);
    return impl.check(table, condition);
}

Translation Translator::translate(const std::shared_ptr<const ast::Statement>& statement, bool numbersAtTextParams)
{
    const Statement& s = *statement;
    Impl impl(catalog_, routines_, schema_, numbersAtTextParams);
    Translation t;
    switch (s.kind) {
    case Statement::Kind::Select:
        t = impl.query(*s.query, nullptr);
        t.kind = Translation::Kind::Query;
        break;
    case Statement::Kind::Insert:
        t = impl.insert(s);
        break;
    case Statement::Kind::Update:
        t = impl.update(s);
        break;
    case Statement::Kind::Delete:
        t = impl.remove(s);
        break;
    case Statement::Kind::Block: {
        t.kind = Translation::Kind::Block;
        std::function<void(const Statement&)> addSteps = [&](const Statement& block) {
            for (const auto& step : block.body) {
                BlockStep b;
                switch (step->kind) {
                case Statement::Kind::Null:
                    continue;
                case Statement::Kind::Block:
                    addSteps(*step);
                    continue;
                case Statement::Kind::Commit:
                    b.kind = BlockStep::Kind::Commit;
                    break;
                case Statement::Kind::Rollback:
                    b.kind = BlockStep::Kind::Rollback;
                    break;
                case Statement::Kind::Call: {
                    const Routine* r = impl.findRoutine(step->names);
                    if (!r || r->function)
                        raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00%2: %3")
                                           .arg(step->begin + 1)
                                           .arg(r ? 221 : 201)
                                           .arg(r ? QStringLiteral("'%1' is not a procedure or is undefined").arg(step->names.last())
                                                  : QStringLiteral("identifier '%1' must be declared").arg(step->names.join(QLatin1Char('.')))));
                    b.kind = BlockStep::Kind::Call;
                    b.routine = r->name;
                    if (!step->values.empty()) {
                        Scope none;
                        QStringList args;
                        for (const auto& v : step->values) {
                            const TExpr a = impl.expr(*v, none);
                            if (a.type.is(K::Boolean))
                                raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00306: wrong number or types of arguments").arg(v->begin + 1));
                            args << (a.type.is(K::Rowid) ? impl.asText(a).sql : a.sql);
                            b.argumentTypes.push_back(a.type);
                        }
                        b.argumentsSql = QStringLiteral("SELECT ") + args.join(QStringLiteral(", "));
                    }
                    break;
                }
                default: {
                    Impl inner(catalog_, routines_, schema_, numbersAtTextParams);
                    Translation dml = step->kind == Statement::Kind::Insert   ? inner.insert(*step)
                                      : step->kind == Statement::Kind::Update ? inner.update(*step)
                                                                              : inner.remove(*step);
                    impl.result.paramCount = std::max(impl.result.paramCount, dml.paramCount);
                    for (int i = 0; i < dml.dateParams.size(); ++i)
                        if (dml.dateParams[i])
                            impl.markDateParam(i);
                    for (int i = 0; i < dml.textParams.size(); ++i)
                        if (dml.textParams[i])
                            impl.markTextParam(i);
                    b.kind = BlockStep::Kind::Sql;
                    b.sql = std::make_shared<Translation>(std::move(dml));
                    break;
                }
                }
                t.steps.push_back(std::move(b));
            }
        };
        addSteps(s);
        break;
    }
    case Statement::Kind::SetRole:
        t.kind = Translation::Kind::SetRole;
        break;
    case Statement::Kind::Commit:
        t.kind = Translation::Kind::Commit;
        break;
    case Statement::Kind::Rollback:
        t.kind = Translation::Kind::Rollback;
        break;
    default:
        t.kind = Translation::Kind::Ddl;
        break;
    }
    t.statement = statement;
    t.paramCount = std::max(t.paramCount, impl.result.paramCount);
    if (impl.result.dateParams.size() > t.dateParams.size())
        t.dateParams = impl.result.dateParams;
    if (impl.result.textParams.size() > t.textParams.size())
        t.textParams = impl.result.textParams;
    return t;
}

}  // namespace platform::oradb
