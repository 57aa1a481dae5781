// Oracle's type rules for operands: conversions, comparisons, CHAR padding and the common type of results.

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

namespace detail {

namespace {

int characters(const QString& s)
{
    return static_cast<int>(s.toUcs4().size());
}

}  // namespace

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

[[noreturn]] void inconsistent(const char* expected, const OraType& got)
{
    raiseOra(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                      .arg(QLatin1String(expected), nativeTypeName(got)));
}

}  // namespace detail

TExpr Translator::Impl::asNumber(TExpr t)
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

TExpr Translator::Impl::asText(TExpr t)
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

TExpr Translator::Impl::asDate(TExpr t)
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
void Translator::Impl::textMeetsParam(TExpr& text, const TExpr& param)
{
    if (!text.type.isTextual() || !param.type.is(K::Unknown) || param.param < 0)
        return;
    markTextParam(param.param);
    if (numbersAtTextParams_)
        text.sql = QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN ora_num(%2) ELSE %2 END)")
                       .arg(param.sql, text.sql);
}

void Translator::Impl::markTextParam(int param)
{
    if (result.textParams.size() <= param)
        result.textParams.resize(param + 1);
    result.textParams[param] = true;
}

void Translator::Impl::markDateParam(int param)
{
    if (result.dateParams.size() <= param)
        result.dateParams.resize(param + 1);
    result.dateParams[param] = true;
}

// Brings two operands to a common type for comparison, as Oracle does:
// a date meets a date, a number meets a number (the text is converted).
void Translator::Impl::unify(TExpr& a, TExpr& b)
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
// blank-padded: trailing blanks do not count. Text literals are CHAR too,
// so two of them compare so ('a ' = 'a'). A VARCHAR2 or a bound value
// meets a CHAR without padding, as in Oracle.
void Translator::Impl::blankPadded(TExpr& a, TExpr& b)
{
    auto fixed = [](const TExpr& t) { return t.type.is(K::Text) && t.type.fixedChar && t.type.size > 0; };
    auto unpadded = [](QString text) {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return quoteText(text);
    };
    if (a.literal && b.literal) {
        a.sql = unpadded(a.text);
        b.sql = unpadded(b.text);
    } else if (fixed(a) && b.literal) {
        b.sql = quoteText(paddedLiteral(b.text, a.type.size));
    } else if (fixed(b) && a.literal) {
        a.sql = quoteText(paddedLiteral(a.text, b.type.size));
    } else if (fixed(a) && fixed(b) && a.type.size != b.type.size) {
        a.sql = QStringLiteral("rtrim(%1, ' ')").arg(a.sql);
        b.sql = QStringLiteral("rtrim(%1, ' ')").arg(b.sql);
    }
}

// Two operands of a comparison: a common type, then CHAR's padding.
void Translator::Impl::compared(TExpr& a, TExpr& b)
{
    unify(a, b);
    blankPadded(a, b);
}

QString Translator::Impl::groupName(const OraType& t)
{
    return t.is(K::Text) ? QStringLiteral("CHAR") : nativeTypeName(t);
}

K Translator::Impl::group(const OraType& t)
{
    return t.is(K::Clob) || t.is(K::Rowid) ? K::Text : t.kind;
}

// The type of a CASE or DECODE: the first result that is not NULL; other
// results are converted to it.
// CASE (`strict`) refuses results of another type group, as Oracle does;
// DECODE and NVL convert them, and a date meets no number in either.
OraType Translator::Impl::unifyResults(std::vector<TExpr>& results, bool textWhenFirstNull, bool strict)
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

}  // namespace platform::oradb
