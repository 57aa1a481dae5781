#include "platform/oradb/functions/oraclefunctions.h"

#include "platform/oradb/functions/calendar.h"
#include "platform/oradb/functions/dateformat.h"
#include "platform/oradb/functions/decimal.h"
#include "platform/oradb/functions/like.h"
#include "platform/oradb/functions/numberformat.h"
#include "platform/oradb/functions/numberparse.h"
#include "platform/oradb/functions/numericfunctions.h"
#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/sqlcall.h"
#include "platform/oradb/functions/textfunctions.h"
#include "platform/oradb/functions/utf8.h"

#include <sqlite3.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace platform::oradb {

namespace {

using detail::Call;
using detail::entry;
using detail::Function;

// ---- text ----

void concat(const Call& c)
{
    std::string out;
    std::string buffer;
    bool any = false;
    for (int k = 0; k < c.argc; ++k) {
        if (c.isNull(k))
            continue;
        any = true;
        if (c.isNumeric(k))
            appendNumberText(out, c.number(k), c.session.decimalChar);
        else
            out.append(c.text(k, buffer));
    }
    if (!any)
        c.resultNull();
    else
        c.resultText(out);
}

template <std::string (*Map)(std::string_view)>
void mapText(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultText(Map(c.text(0, buffer)));
}

void likeFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1, b2;
    const std::string_view escape = c.argc > 2 ? c.text(2, b2) : std::string_view{};
    c.resultInteger(like(c.text(0, b0), c.text(1, b1), escape) ? 1 : 0);
}

void substrFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    const std::optional<long long> length = c.argc > 2 ? std::optional<long long>(c.integer(2)) : std::nullopt;
    c.resultText(substr(c.text(0, buffer), c.integer(1), length));
}

void instrFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1;
    const long long position = c.argc > 2 ? c.integer(2) : 1;
    const long long occurrence = c.argc > 3 ? c.integer(3) : 1;
    c.resultInteger(instr(c.text(0, b0), c.text(1, b1), position, occurrence));
}

void lengthFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultInteger(static_cast<long long>(utf8::length(c.text(0, buffer))));
}

void trimFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultText(trimChars('B', " ", c.text(0, buffer)));
}

template <std::string_view (*Trim)(std::string_view, std::string_view)>
void trimSetFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1;
    c.resultText(Trim(c.text(0, b0), c.argc > 1 ? c.text(1, b1) : std::string_view(" ")));
}

void trimCharsFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1, b2;
    const std::string_view mode = c.text(0, b0);
    if (mode != "L" && mode != "T" && mode != "B")
        throw OraError("ORA-00907: missing right parenthesis");
    c.resultText(trimChars(mode[0], c.text(1, b1), c.text(2, b2)));
}

template <std::string (*Pad)(std::string_view, long long, std::string_view)>
void padFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b2;
    c.resultText(Pad(c.text(0, b0), c.integer(1), c.argc > 2 ? c.text(2, b2) : std::string_view(" ")));
}

void replaceFn(const Call& c)
{
    if (c.isNull(0))
        return c.resultNull();
    std::string b0, b1, b2;
    const std::string_view s = c.text(0, b0);
    if (c.isNull(1))
        return c.resultText(s);
    const std::string_view to = c.argc > 2 && !c.isNull(2) ? c.text(2, b2) : std::string_view{};
    c.resultText(replace(s, c.text(1, b1), to));
}

// TRANSLATE: a NULL anywhere gives NULL, as does a result with nothing left.
void translateFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1, b2;
    c.resultText(translate(c.text(0, b0), c.text(1, b1), c.text(2, b2)));
}

void chrFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const std::string s = chr(c.integer(0));
    sqlite3_result_text64(c.ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void asciiFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    const std::string_view s = c.text(0, buffer);
    if (s.empty())
        return c.resultNull();
    c.resultInteger(asciiCode(s));
}

void textFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultText(c.text(0, buffer));
}

// ---- conversions ----

void toCharNum(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const Number n = c.number(0);
    if (c.argc < 2)
        return c.resultText(numberText(n, c.session.decimalChar));
    std::string buffer;
    c.resultText(formatNumber(n, c.text(1, buffer), c.session));
}

// The parsed date format of argument `k`, kept by SQLite for as long as the
// statement's argument stays the same, so that rows do not parse it again.
const std::vector<DateElement>& cachedDateFormat(const Call& c, int k)
{
    using Elements = std::vector<DateElement>;
    if (const auto* cached = static_cast<const Elements*>(sqlite3_get_auxdata(c.ctx, k)))
        return *cached;
    std::string buffer;
    auto parsed = std::make_unique<Elements>(parseDateFormat(c.text(k, buffer)));
    const Elements* raw = parsed.get();
    sqlite3_set_auxdata(c.ctx, k, parsed.release(), [](void* p) { delete static_cast<Elements*>(p); });
    // SQLite may have destroyed it already when it cannot keep it.
    if (sqlite3_get_auxdata(c.ctx, k) != raw)
        throw std::bad_alloc();
    return *raw;
}

void toCharDate(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const double d = c.date(0);
    if (c.argc < 2)
        return c.resultText(formatDate(d, c.session.dateFormat.toStdString(), c.session));
    c.resultText(formatDate(d, cachedDateFormat(c, 1), c.session));
}

void toNumberFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    if (c.isNumeric(0))
        return c.resultNumber(c.number(0));
    std::string b0, b1;
    if (c.argc < 2)
        return c.resultNumber(toNumber(c.text(0, b0), c.session.decimalChar));
    c.resultNumber(toNumber(c.text(0, b0), c.text(1, b1), c.session));
}

void toDateFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string b0, b1;
    const std::string sessionFormat = c.argc < 2 ? c.session.dateFormat.toStdString() : std::string();
    c.resultDate(parseDate(c.text(0, b0), c.argc < 2 ? std::string_view(sessionFormat) : c.text(1, b1), c.session));
}

// CAST to VARCHAR2(size) or CHAR(size): a text is cut to the size, as
// Oracle cuts it; a number or a date (`converted`, or a number bound to a
// parameter) whose text does not fit is ORA-25137. CHAR is blank-padded.
void castTextFn(const Call& c)
{
    if (c.isNull(0))
        return c.resultNull();
    const bool converted = c.isNumeric(0) || c.integer(3) != 0;
    std::string buffer;
    std::string_view s = c.text(0, buffer);
    const auto size = static_cast<std::size_t>(std::max(c.integer(1), 1LL));
    std::size_t length = utf8::length(s);
    if (length > size) {
        if (converted)
            throw OraError("ORA-25137: Data value out of range");
        s = s.substr(0, utf8::offsetOf(s, size));
        length = size;
    }
    if (c.integer(2) == 0 || length == size)
        return c.resultText(s);
    std::string padded(s);
    padded.append(size - length, ' ');
    c.resultText(padded);
}

// EXTRACT(YEAR|MONTH|DAY FROM date); the translator refuses other fields.
void extractFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    const std::string_view field = c.text(0, buffer);
    const DateTime dt = toDateTime(c.date(1));
    c.resultInteger(field == "YEAR" ? dt.year : field == "MONTH" ? dt.month : dt.day);
}


template <int Want>
void extremeFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    if (c.isNumeric(0)) {
        Number best = c.number(0);
        for (int k = 1; k < c.argc; ++k) {
            const Number n = c.number(k);
            if (compareNumbers(n, best) == Want)
                best = n;
        }
        return c.resultNumber(best);
    }
    std::string bestBuffer, buffer;
    std::string best(c.text(0, bestBuffer));
    for (int k = 1; k < c.argc; ++k) {
        const std::string_view s = c.text(k, buffer);
        const int cmp = s.compare(best);  // byte order of UTF-8 is code point order
        if ((cmp > 0 ? 1 : cmp < 0 ? -1 : 0) == Want)
            best.assign(s);
    }
    c.resultText(best);
}

// ---- dates ----

void truncDateFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultDate(truncDate(c.date(0), c.argc > 1 ? c.text(1, buffer) : std::string_view("DD")));
}

void roundDateFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    std::string buffer;
    c.resultDate(roundDate(c.date(0), c.argc > 1 ? c.text(1, buffer) : std::string_view("DD")));
}

void addMonthsFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultDate(addMonths(c.date(0), c.integer(1)));
}

void lastDayFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultDate(lastDay(c.date(0)));
}

void monthsBetweenFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultNumber(Number::ofDouble(monthsBetween(c.date(0), c.date(1))));
}

// date - date: both hold whole seconds, so the distance is a whole number
// of seconds, free of the rounding error of the day numbers.
void daysBetweenFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    const double seconds = std::round((c.date(0) - c.date(1)) * 86400.0);
    c.resultNumber(Number::ofDouble(seconds / 86400.0));
}

void dateAddFn(const Call& c)
{
    if (c.anyNull())
        return c.resultNull();
    c.resultDate(c.date(0) + c.number(1).toDouble());
}

void sysdateFn(const Call& c) { c.resultDate(sessionNow(c.session)); }

void userFn(const Call& c)
{
    const QByteArray user = c.session.user.toUtf8();
    c.resultText({user.constData(), static_cast<std::size_t>(user.size())});
}


const Function kFunctions[] = {
    {"ora_concat", 1, -1, entry<concat>},
    {"ora_upper", 1, 1, entry<mapText<toUpper>>},
    {"ora_lower", 1, 1, entry<mapText<toLower>>},
    {"ora_initcap", 1, 1, entry<mapText<initCap>>},
    {"ora_like", 2, 3, entry<likeFn>},
    {"ora_substr", 2, 3, entry<substrFn>},
    {"ora_instr", 2, 4, entry<instrFn>},
    {"ora_length", 1, 1, entry<lengthFn>},
    {"ora_trim", 1, 1, entry<trimFn>},
    {"ora_ltrim", 1, 2, entry<trimSetFn<ltrim>>},
    {"ora_rtrim", 1, 2, entry<trimSetFn<rtrim>>},
    {"ora_trim_chars", 3, 3, entry<trimCharsFn>},
    {"ora_lpad", 2, 3, entry<padFn<lpad>>},
    {"ora_rpad", 2, 3, entry<padFn<rpad>>},
    {"ora_replace", 2, 3, entry<replaceFn>},
    {"ora_translate", 3, 3, entry<translateFn>},
    {"ora_chr", 1, 1, entry<chrFn>},
    {"ora_ascii", 1, 1, entry<asciiFn>},
    {"ora_to_char_num", 1, 2, entry<toCharNum>},
    {"ora_to_char_date", 1, 2, entry<toCharDate>},
    {"ora_to_char_text", 1, 1, entry<textFn>},
    {"ora_to_number", 1, 2, entry<toNumberFn>},
    {"ora_to_date", 1, 2, entry<toDateFn>},
    {"ora_trunc_date", 1, 2, entry<truncDateFn>},
    {"ora_round_date", 1, 2, entry<roundDateFn>},
    {"ora_add_months", 2, 2, entry<addMonthsFn>},
    {"ora_last_day", 1, 1, entry<lastDayFn>},
    {"ora_months_between", 2, 2, entry<monthsBetweenFn>},
    {"ora_date_add", 2, 2, entry<dateAddFn>},
    {"ora_days_between", 2, 2, entry<daysBetweenFn>},
    {"ora_greatest", 1, -1, entry<extremeFn<1>>},
    {"ora_least", 1, -1, entry<extremeFn<-1>>},
    {"ora_sysdate", 0, 0, entry<sysdateFn>, false},
    {"ora_user", 0, 0, entry<userFn>, false},
    {"ora_cast_text", 4, 4, entry<castTextFn>},
    {"ora_extract", 2, 2, entry<extractFn>},
    {"ora_text_from_num", 1, 1, entry<textFn>},
};

}  // namespace

void registerOracleFunctions(sqlite3* db, SessionSettings* session)
{
    detail::registerFunctions(db, session, kFunctions, std::size(kFunctions));
    detail::registerArithmeticFunctions(db, session);
}

namespace detail {

void registerFunctions(sqlite3* db, SessionSettings* session, const Function* functions, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Function& f = functions[i];
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // One registration per arity, so that SQLite rejects a wrong count when preparing.
        const int last = f.maxArgs < 0 ? f.minArgs : f.maxArgs;
        for (int n = f.minArgs; n <= last; ++n) {
            const int arity = f.maxArgs < 0 ? -1 : n;
            sqlite3_create_function_v2(db, f.name, arity, flags, session, f.fn, nullptr, nullptr, nullptr);
        }
    }
}

}  // namespace detail

}  // namespace platform::oradb
