#pragma once

// Oracle's SQL functions as SQLite functions, with Oracle's meaning.
//
// Storage of Oracle types in SQLite, which every function relies on:
//   NUMBER    INTEGER when the value is whole and fits 64 bits, else REAL: the
//             double nearest to the decimal it stands for (0.3, never
//             0.30000000000000004), so SQLite's own comparisons, MIN, MAX,
//             ORDER BY and GROUP BY hold; arithmetic goes through ora_add,
//             ora_mul, ora_div, ora_sum and ora_avg, which compute on those
//             decimals (decimalarithmetic.h)
//   VARCHAR2  TEXT, never empty: Oracle's empty string is NULL, so no function
//             returns '' (it returns NULL instead)
//   DATE      REAL: days since 1899-12-30 00:00, the time as the fraction,
//             always rounded to whole seconds. A number keeps comparisons,
//             BETWEEN, ORDER BY and date arithmetic right whatever the text
//             form of a date would have been; texts would compare wrongly
//             in any format but ISO and could not be added to.
//   BLOB/CLOB BLOB / TEXT
//
// The Oracle front end translates each Oracle construct to these functions;
// it knows the types, so where Oracle's behaviour depends on a type (TO_CHAR
// of a date or a number, TRUNC of a date or a number) there is one function
// per type. Every function takes NULL as Oracle does (NULL in, NULL out,
// except where noted).
//
// Names, all registered deterministic unless noted:
//   ora_concat(a, b, ...)            ||: NULLs ignored, all NULL gives NULL; numbers
//                                    as TO_CHAR(n) gives them (callers convert dates)
//   ora_upper(s), ora_lower(s), ora_initcap(s)   Unicode-aware
//   ora_like(s, pattern [, escape])  case-sensitive LIKE; 1, 0 or NULL
//   ora_substr(s, pos [, len]), ora_instr(s, sub [, pos [, occurrence]]),
//   ora_length(s), ora_trim(s), ora_ltrim(s [, set]), ora_rtrim(s [, set]),
//   ora_trim_chars(mode, ch, s)      TRIM(LEADING|TRAILING|BOTH ch FROM s); mode 'L','T','B'
//   ora_lpad(s, n [, pad]), ora_rpad(s, n [, pad]), ora_replace(s, from [, to]),
//   ora_translate(s, from, to), ora_chr(n), ora_ascii(s)
//   ora_to_char_num(n [, fmt])       TO_CHAR of a number, session decimal/group chars
//   ora_to_char_date(d [, fmt])      TO_CHAR of a date; no fmt: the session's date format
//   ora_to_char_text(s)              TO_CHAR of a text: the text
//   ora_to_number(s [, fmt])         ORA-01722 on text that is no number
//   ora_to_date(s [, fmt])           no fmt: the session's date format; ORA-01858/01843/...
//   ora_trunc_num(n [, digits]), ora_round_num(n [, digits])  half away from zero
//   ora_trunc_date(d [, fmt]), ora_round_date(d [, fmt])
//   ora_add_months(d, n), ora_last_day(d), ora_months_between(d1, d2)
//   ora_date_add(d, days)            d + days, rounded to whole seconds (d - n: pass -n)
//   ora_add(a, b, ...)               a + b + ...: a - b is written ora_add(a, -b)
//   ora_mul(a, b, ...)               a * b * ...
//   ora_div(a, b)                    a / b with decimals; ORA-01476 when b = 0
//   ora_sum(x), ora_avg(x)           SUM and AVG (aggregates), DISTINCT as SQLite gives it
//   (ORA-01426 for a result past a double's range, or a whole number past 64
//   bits with more than 15 digits from exact operands)
//   ora_mod(a, b)                    MOD: b = 0 gives a
//   ora_greatest(a, ...), ora_least(a, ...)  any NULL gives NULL; compared as the
//                                    first argument's kind (number or text)
//   ora_abs, ora_sign, ora_ceil, ora_floor, ora_power, ora_sqrt
//   ora_sysdate()                    the statement's time from the session (not deterministic)
//   ora_user()                       the session's user (not deterministic)
//   ora_num(x)                       implicit conversion of a text to a number for
//                                    comparisons and arithmetic; numbers pass through;
//                                    ORA-01722 on text that is no number
//   ora_text_from_num(n)             implicit number-to-text conversion, as TO_CHAR(n)
//   ora_cast_text(s, size, fixed, converted)  CAST to VARCHAR2/CHAR(size): a text is cut
//                                    to size, a number or converted value that does not
//                                    fit is ORA-25137; fixed: blank-padded
//   ora_extract(field, d)            EXTRACT('YEAR'|'MONTH'|'DAY' FROM d)
//
// Limits, where a double or our scope differs from Oracle:
//   numbers are exact up to 15 significant digits and integers up to 64
//   bits; other results are the nearest double, so TO_CHAR(1/3) gives
//   '.333333333333333' where Oracle shows 40 digits;
//   dates run from 4712 BC to 9999 (ORA-01841 past them);
//   number formats know 9 0 , . G D S MI FM $ B and TM (no EEEE, L, V, X, PR);
//   D, DAY and TRUNC/ROUND to the week start on Sunday, as Oracle's AMERICA
//   territory does; month and day names are AMERICAN or BRAZILIAN PORTUGUESE.
//
// Errors are raised with sqlite3_result_error and an Oracle text, for example
// "ORA-01722: invalid number"; the driver turns them into DatabaseError.

#include "platform/oradb/session.h"

struct sqlite3;

namespace platform::oradb {

// Registers every function above on the connection. `session` must outlive
// the connection's use of the functions.
void registerOracleFunctions(sqlite3* db, SessionSettings* session);

}  // namespace platform::oradb
