#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace platform::oradb {

// Text functions on UTF-8, counting characters as Oracle does (code points,
// not bytes). An empty result stands for NULL: the caller returns NULL for it.

std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
// INITCAP: the first letter of each word upper case, the others lower case;
// words are runs of letters and digits.
std::string initCap(std::string_view s);

// SUBSTR: position 0 counts as 1, negative positions count from the end;
// a view into `s`, empty for NULL.
std::string_view substr(std::string_view s, long long position, std::optional<long long> length);
// INSTR: 0 when not found; a negative position searches backwards from
// that many characters before the end. ORA-01428 for occurrence < 1.
long long instr(std::string_view s, std::string_view sub, long long position, long long occurrence);

std::string_view ltrim(std::string_view s, std::string_view set);
std::string_view rtrim(std::string_view s, std::string_view set);
// TRIM(LEADING|TRAILING|BOTH ch FROM s); mode 'L', 'T' or 'B'. ORA-30001
// when ch is not one character.
std::string_view trimChars(char mode, std::string_view ch, std::string_view s);

// LPAD/RPAD to `n` characters (at most 32767, the longest VARCHAR2): cut to
// the first n when longer.
std::string lpad(std::string_view s, long long n, std::string_view pad);
std::string rpad(std::string_view s, long long n, std::string_view pad);

std::string replace(std::string_view s, std::string_view from, std::string_view to);
// TRANSLATE(s, from, to): each character of `from` becomes the one at its
// place in `to`, or is dropped when `to` is shorter; the first place of a
// repeated character counts.
std::string translate(std::string_view s, std::string_view from, std::string_view to);

// CHR and ASCII in a UTF-8 database: a character's code is the number its
// UTF-8 bytes make (CHR(50089) is 'é').
std::string chr(long long code);
long long asciiCode(std::string_view s);

}  // namespace platform::oradb
