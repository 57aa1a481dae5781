#pragma once

// The glue between SQLite's function interface and the functions of the
// engine: one call's arguments with Oracle's implicit conversions, results,
// and errors turned into SQLite's. Internal to the functions library.

#include "platform/oradb/functions/calendar.h"
#include "platform/oradb/functions/dateformat.h"
#include "platform/oradb/functions/number.h"
#include "platform/oradb/functions/numberformat.h"
#include "platform/oradb/functions/numberparse.h"
#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/session.h"

#include <sqlite3.h>

#include <cmath>
#include <new>
#include <string>
#include <string_view>

namespace platform::oradb::detail {

// One call of a function: its arguments, the session, and typed accessors
// that apply Oracle's implicit conversions.
struct Call {
    sqlite3_context* ctx;
    int argc;
    sqlite3_value** argv;
    SessionSettings& session;

    // Oracle's empty string is NULL, whichever way it got here.
    bool isNull(int k) const
    {
        const int t = sqlite3_value_type(argv[k]);
        return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[k]) == 0);
    }
    bool anyNull() const
    {
        for (int k = 0; k < argc; ++k)
            if (isNull(k))
                return true;
        return false;
    }
    bool isNumeric(int k) const
    {
        const int t = sqlite3_value_type(argv[k]);
        return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    }

    // The argument as text; numbers as TO_CHAR(n) gives them, into `buffer`.
    std::string_view text(int k, std::string& buffer) const
    {
        switch (sqlite3_value_type(argv[k])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            buffer.clear();
            appendNumberText(buffer, number(k), session.decimalChar);
            return buffer;
        case SQLITE_BLOB: {
            const void* p = sqlite3_value_blob(argv[k]);
            return {static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(argv[k]))};
        }
        default: {
            const unsigned char* p = sqlite3_value_text(argv[k]);
            return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(argv[k]))};
        }
        }
    }

    Number number(int k) const
    {
        switch (sqlite3_value_type(argv[k])) {
        case SQLITE_INTEGER:
            return Number::ofInt(sqlite3_value_int64(argv[k]));
        case SQLITE_FLOAT:
            return Number::ofDouble(sqlite3_value_double(argv[k]));
        case SQLITE_TEXT: {
            const unsigned char* p = sqlite3_value_text(argv[k]);
            return toNumber({reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(argv[k]))},
                            session.decimalChar);
        }
        default:
            throwInvalidNumber();
        }
    }

    // Whole-number arguments (positions, lengths, digits): Oracle truncates.
    long long integer(int k) const
    {
        const Number n = number(k);
        if (n.isInt)
            return n.i;
        const double t = std::trunc(n.d);
        if (!(t > -9.2e18 && t < 9.2e18))
            throw OraError("ORA-01426: numeric overflow");
        return static_cast<long long>(t);
    }

    // A DATE argument; a text goes through the session's date format.
    double date(int k) const
    {
        if (isNumeric(k))
            return sqlite3_value_double(argv[k]);
        std::string buffer;
        const std::string format = session.dateFormat.toStdString();
        return parseDate(text(k, buffer), format, session);
    }

    void resultNull() const { sqlite3_result_null(ctx); }
    // Oracle has no empty string: an empty result is NULL.
    void resultText(std::string_view s) const
    {
        if (s.empty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void resultNumber(const Number& n) const
    {
        if (n.isInt) {
            sqlite3_result_int64(ctx, n.i);
        } else {
            if (!std::isfinite(n.d))
                throw OraError("ORA-01426: numeric overflow");
            sqlite3_result_double(ctx, n.d);
        }
    }
    void resultInteger(long long v) const { sqlite3_result_int64(ctx, v); }
    // Oracle's DATE runs from 4712 BC to 9999: ORA-01841 past it.
    void resultDate(double serial) const { sqlite3_result_double(ctx, checkedDate(roundToSeconds(serial))); }
};

using Body = void (*)(const Call&);

template <Body F>
void entry(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        F(Call{ctx, argc, argv, *static_cast<SessionSettings*>(sqlite3_user_data(ctx))});
    } catch (const OraError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}


// One SQL function: its name, arity and body.
struct Function {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic = true;
};

void registerFunctions(sqlite3* db, SessionSettings* session, const Function* functions, std::size_t count);

// Arithmetic, rounding and the decimal aggregates (arithmeticfunctions.cpp).
void registerArithmeticFunctions(sqlite3* db, SessionSettings* session);

}  // namespace platform::oradb::detail
