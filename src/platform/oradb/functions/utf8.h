#pragma once

#include <QChar>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::oradb::utf8 {

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes,
// so that malformed text still advances).
inline std::size_t seqLength(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

inline bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Number of characters (code points), as Oracle counts them.
inline std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset of character `index` (0-based); s.size() when beyond the end.
inline std::size_t offsetOf(std::string_view s, std::size_t index)
{
    std::size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        pos += seqLength(static_cast<unsigned char>(s[pos]));
        --index;
    }
    return pos < s.size() ? pos : s.size();
}

inline void append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

inline void append(std::string& out, QChar c) { append(out, static_cast<char32_t>(c.unicode())); }

// The character at byte `pos` as its own UTF-8 bytes.
inline std::string_view charAt(std::string_view s, std::size_t pos)
{
    return s.substr(pos, seqLength(static_cast<unsigned char>(s[pos])));
}

}  // namespace platform::oradb::utf8
