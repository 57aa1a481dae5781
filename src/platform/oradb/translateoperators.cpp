// Translation of operators: AND/OR, ||, comparisons and arithmetic, with dates counted in days.

#include "translatorimpl.h"

#include "oraerror.h"

#include <algorithm>

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

void Translator::Impl::concatOperands(const Expr& e, std::vector<const Expr*>& out)
{
    binaryOperands(e, QStringLiteral("||"), out);  // without recursion: a long chain is a deep tree
}

// The operands of a left-deep chain of operators of one level (a AND b
// AND c, a + b - c), first operand first; `ops` gets the operator before
// each later operand. Walking the chain keeps long chains off the stack.
const Expr* Translator::Impl::chain(const Expr& e, const QStringList& level, std::vector<const Expr*>& operands, QStringList& ops)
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

TExpr Translator::Impl::binary(const Expr& e, const Scope& scope)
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

namespace {

// fn(a, b, c, ...) over the terms, at most maxFunctionArguments a call: a
// longer chain nests its calls, which keeps SQLite's expression shallow.
QString combined(const char* fn, QStringList terms)
{
    while (terms.size() > maxFunctionArguments) {
        QStringList grouped;
        for (int i = 0; i < terms.size(); i += maxFunctionArguments)
            grouped << QStringLiteral("%1(%2)").arg(QLatin1String(fn), terms.mid(i, maxFunctionArguments).join(QStringLiteral(", ")));
        terms = grouped;
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(fn), terms.join(QStringLiteral(", ")));
}

}  // namespace

// A chain of + and - (or of * and /), left to right, on NUMBER's decimal
// values: a run of additions (a - b adds -b) is one ora_add, a run of
// products one ora_mul, each division an ora_div. A date takes days added
// or subtracted.
TExpr Translator::Impl::arithmetic(const Expr& e, const Scope& scope)
{
    const bool additive = e.op == QLatin1String("+") || e.op == QLatin1String("-");
    const QStringList level = additive ? QStringList{QStringLiteral("+"), QStringLiteral("-")}
                                       : QStringList{QStringLiteral("*"), QStringLiteral("/")};
    std::vector<const Expr*> operands;
    QStringList ops;
    chain(e, level, operands, ops);
    TExpr acc = expr(*operands[0], scope);
    QStringList terms;  // the run being summed or multiplied, acc first
    auto close = [&] {
        if (terms.size() > 1)
            acc = {combined(additive ? "ora_add" : "ora_mul", terms), OraType::number(), -1};
        terms.clear();
    };
    for (int i = 0; i < ops.size(); ++i) {
        const QString& op = ops[i];
        TExpr b = expr(*operands[static_cast<std::size_t>(i) + 1], scope);
        if (additive && (acc.type.is(K::Date) || b.type.is(K::Date))) {
            close();
            acc = dateArithmetic(acc, op == QLatin1String("+"), b);
            continue;
        }
        b = asNumber(b);
        if (op == QLatin1String("/")) {
            close();
            acc = {QStringLiteral("ora_div(%1, %2)").arg(asNumber(acc).sql, b.sql), OraType::number(), -1};
            continue;
        }
        if (terms.isEmpty())
            terms << asNumber(acc).sql;
        terms << (op == QLatin1String("-") ? QStringLiteral("(-%1)").arg(b.sql) : b.sql);
    }
    close();
    return acc;
}

TExpr Translator::Impl::dateArithmetic(const TExpr& a, bool plus, const TExpr& b)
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

}  // namespace platform::oradb
