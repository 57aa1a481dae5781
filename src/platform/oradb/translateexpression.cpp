// Translation of one expression: literals, parameters, predicates, sub-queries and CASE.

#include "translatorimpl.h"

#include "oraerror.h"

#include "platform/oradb/functions/numberparse.h"
#include "platform/oradb/functions/oraerror.h"

#include <charconv>

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

namespace {

// A number literal as SQLite must read it to hold the value of Oracle's
// decimal: a whole number as a 64-bit integer, any other with 17 digits, so
// close to the double nearest the decimal that SQLite's own reading (not
// always correctly rounded) finds that double.
QString numberLiteral(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    Number n;
    try {
        if (!parseNumber(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), QLatin1Char('.'), n))
            raiseOra(1722, QStringLiteral("invalid number"));
    } catch (const OraError& e) {
        throw sqliteError(QString::fromUtf8(e.what()));
    }
    if (n.isInt)
        return QString::number(n.i);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n.d, std::chars_format::scientific, 16).ptr;
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
}

}  // namespace

TExpr Translator::Impl::condition(const Expr& e, const Scope& scope)
{
    TExpr t = expr(e, scope);
    if (!t.type.is(K::Boolean))
        raiseOra(920, QStringLiteral("invalid relational operator"));
    return t;
}

TExpr Translator::Impl::expr(const Expr& e, const Scope& scope)
{
    const Nested nested(*this);
    switch (e.kind) {
    case Expr::Kind::Number:
        return {numberLiteral(e.text), OraType::number(), -1};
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
    case Expr::Kind::Cast:
        return cast(e, scope);
    case Expr::Kind::Extract:
        return extract(e, scope);
    }
    raiseOra(936, QStringLiteral("missing expression"));
}

// A query that cannot give more than one row: one aggregate without
// GROUP BY, or a value from DUAL alone.
bool Translator::Impl::singleRow(const Query& q) const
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

TExpr Translator::Impl::caseExpr(const Expr& e, const Scope& scope)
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

}  // namespace platform::oradb
