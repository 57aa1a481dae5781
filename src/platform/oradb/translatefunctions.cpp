// Translation of Oracle's functions, DECODE and calls of native routines.

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

std::vector<TExpr> Translator::Impl::args(const Expr& e, const Scope& scope)
{
    std::vector<TExpr> out;
    for (const auto& a : e.args)
        out.push_back(expr(*a, scope));
    return out;
}

void Translator::Impl::argCount(const std::vector<TExpr>& a, std::size_t min, std::size_t max)
{
    if (a.size() > max && max >= static_cast<std::size_t>(maxFunctionArguments))
        raiseOra(939, QStringLiteral("too many arguments for function"));
    if (a.size() < min || a.size() > max)
        raiseOra(909, QStringLiteral("invalid number of arguments"));
}

QString Translator::Impl::joinSql(const std::vector<TExpr>& a)
{
    QStringList s;
    for (const auto& t : a)
        s << t.sql;
    return s.join(QStringLiteral(", "));
}

TExpr Translator::Impl::call(const Expr& e, const Scope& scope)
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
        // On the decimal values: ten rows of 0.1 sum to 1.
        argCount(a, 1, 1);
        return {QStringLiteral("ora_%1(%2%3)").arg(fn.toLower(), distinct, asNumber(a[0]).sql), OraType::number(), -1};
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
    if (fn == QLatin1String("TRANSLATE")) {
        argCount(a, 3, 3);
        return {QStringLiteral("ora_translate(%1, %2, %3)").arg(asText(a[0]).sql, asText(a[1]).sql, asText(a[2]).sql),
                OraType::text(a[0].type.is(K::Text) ? a[0].type.size : 0), -1};
    }
    if (fn == QLatin1String("NULLIF"))
        return nullIf(a);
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

// NULLIF(a, b): NULL when a = b, else a. Oracle takes no implicit
// conversion here: both sides are numbers, or of one type group; and the
// first may not be the literal NULL.
TExpr Translator::Impl::nullIf(std::vector<TExpr>& a)
{
    argCount(a, 2, 2);
    TExpr first = a[0];
    TExpr second = a[1];
    if (first.type.is(K::Boolean) || second.type.is(K::Boolean))
        raiseOra(920, QStringLiteral("invalid relational operator"));
    if (first.type.is(K::Null))
        raiseOra(932, QStringLiteral("inconsistent datatypes: expected - got CHAR"));
    const bool typed = !first.type.is(K::Unknown) && !second.type.is(K::Unknown) && !second.type.is(K::Null);
    if (typed && group(first.type) != group(second.type))
        raiseOra(932, QStringLiteral("inconsistent datatypes: expected %1 got %2").arg(groupName(first.type), groupName(second.type)));
    const TExpr value = first;
    compared(first, second);
    // The value given back is the first as it is (not its padded or
    // converted form), which plain nullif() gives when nothing changed.
    if (first.sql == value.sql)
        return {QStringLiteral("nullif(%1, %2)").arg(first.sql, second.sql), value.type, -1};
    return {QStringLiteral("(CASE WHEN %1 = %2 THEN NULL ELSE %3 END)").arg(first.sql, second.sql, value.sql), value.type, -1};
}

// DECODE(e, s1, r1, ..., [default]): NULL matches NULL, the first match
// wins; e and the searches compare as the first search's type; the
// results take the first result's type (a NULL first result gives text).
TExpr Translator::Impl::decode(std::vector<TExpr>& a)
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
    QStringList values;
    QStringList searches;
    std::size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        TExpr v = value;
        TExpr search = toSearch(a[i]);
        if (v.literal && search.literal)
            blankPadded(v, search);
        values << v.sql;
        searches << search.sql;
        results.push_back(a[i + 1]);
    }
    const bool hasDefault = i < a.size();
    if (hasDefault)
        results.push_back(a[i]);
    const OraType type = unifyResults(results, true);
    QString sql = QStringLiteral("(CASE");
    for (int s = 0; s < searches.size(); ++s)
        sql += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(values[s], searches[s], results[static_cast<std::size_t>(s)].sql);
    if (hasDefault)
        sql += QStringLiteral(" ELSE ") + results.back().sql;
    sql += QStringLiteral(" END)");
    return {sql, type, -1};
}

}  // namespace platform::oradb
