// CAST and EXTRACT, with Oracle's conversions, errors and result types.

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

// CAST(x AS type). To a number, a text is read as TO_NUMBER reads it
// (ORA-01722) and NUMBER(p,s) rounds to s digits (ORA-01438 past p). To a
// text, a longer text is cut to the size, as Oracle cuts it, but a number or
// a date that does not fit is ORA-25137; CHAR pads with blanks. To a date, a
// text is read with the session's date format.
TExpr Translator::Impl::cast(const Expr& e, const Scope& scope)
{
    TExpr v = expr(*e.args[0], scope);
    if (v.type.is(K::Boolean))
        raiseOra(920, QStringLiteral("invalid relational operator"));
    const OraType target = typeFromDeclaration(e.text, e.size, e.scale);
    switch (target.kind) {
    case K::Number: {
        if (v.type.is(K::Date) || v.type.is(K::Blob))
            inconsistent("NUMBER", v.type);
        const QString number = v.type.is(K::Number) ? v.sql : QStringLiteral("ora_to_number(%1)").arg(asText(v).sql);
        if (target.precision <= 0)
            return {number, target, -1};
        return {QStringLiteral("oradb_number(%1, %2, %3, '')").arg(number).arg(target.precision).arg(std::max(target.scale, 0)),
                target, -1};
    }
    case K::Text: {
        if (v.type.is(K::Blob))
            inconsistent("CHAR", v.type);
        // A number or a date is converted to its text first; a bound
        // number is told apart when it arrives.
        const bool converted = v.type.is(K::Number) || v.type.is(K::Date) || v.type.is(K::Rowid);
        return {QStringLiteral("ora_cast_text(%1, %2, %3, %4)")
                    .arg(asText(v).sql)
                    .arg(target.size)
                    .arg(target.fixedChar ? 1 : 0)
                    .arg(converted ? 1 : 0),
                target, -1};
    }
    case K::Date:
        if (v.type.is(K::Number) || v.type.is(K::Blob))
            inconsistent("DATE", v.type);
        return {asDate(v).sql, target, -1};
    case K::Clob:
        if (!v.type.isTextual() && !v.type.is(K::Null) && !v.type.is(K::Unknown))
            inconsistent("CLOB", v.type);
        return {v.sql, target, -1};
    default:
        inconsistent(e.text.toLatin1().constData(), v.type);
    }
}

// EXTRACT(field FROM date): a DATE holds no time zone, and Oracle takes
// HOUR, MINUTE and SECOND only from a TIMESTAMP, so a DATE gives YEAR,
// MONTH and DAY; anything but a date is no source at all.
TExpr Translator::Impl::extract(const Expr& e, const Scope& scope)
{
    TExpr v = expr(*e.args[0], scope);
    if (v.type.is(K::Boolean))
        raiseOra(920, QStringLiteral("invalid relational operator"));
    const bool dateField = e.text == QLatin1String("YEAR") || e.text == QLatin1String("MONTH") || e.text == QLatin1String("DAY");
    const bool dateSource = v.type.is(K::Date) || v.type.is(K::Null) || (v.type.is(K::Unknown) && v.param >= 0);
    if (!dateField || !dateSource)
        raiseOra(30076, QStringLiteral("invalid extract field for extract source"));
    return {QStringLiteral("ora_extract(%1, %2)").arg(quoteText(e.text), asDate(v).sql), OraType::number(), -1};
}

}  // namespace platform::oradb
