#include "platform/oradb/functions/like.h"

#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/utf8.h"

namespace platform::oradb {

namespace {

void checkEscapes(std::string_view pattern, std::string_view escape)
{
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        if (pattern.compare(pos, escape.size(), escape) == 0) {
            pos += escape.size();
            if (pos >= pattern.size())
                throw OraError("ORA-01424: missing or illegal character following the escape character");
            const std::string_view next = utf8::charAt(pattern, pos);
            if (next != "%" && next != "_" && next != escape)
                throw OraError("ORA-01424: missing or illegal character following the escape character");
            pos += next.size();
        } else {
            pos += utf8::seqLength(static_cast<unsigned char>(pattern[pos]));
        }
    }
}

}  // namespace

bool like(std::string_view text, std::string_view pattern, std::string_view escape)
{
    if (!escape.empty()) {
        if (utf8::length(escape) != 1)
            throw OraError("ORA-01425: escape character must be character string of length 1");
        checkEscapes(pattern, escape);
    }
    // Greedy matching with one backtrack point: the last '%' seen. Linear in
    // the common cases and never exponential.
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        bool advanced = false;
        if (p < pattern.size()) {
            const bool escaped = !escape.empty() && pattern.compare(p, escape.size(), escape) == 0;
            const std::size_t lit = escaped ? p + escape.size() : p;
            const char c = pattern[lit];
            if (!escaped && c == '%') {
                starP = ++p;
                starT = t;
                continue;
            }
            if (!escaped && c == '_') {
                t += utf8::seqLength(static_cast<unsigned char>(text[t]));
                p += 1;
                advanced = true;
            } else {
                const std::string_view want = utf8::charAt(pattern, lit);
                if (text.compare(t, want.size(), want) == 0) {
                    t += want.size();
                    p = lit + want.size();
                    advanced = true;
                }
            }
        }
        if (advanced)
            continue;
        if (starP == std::string_view::npos)
            return false;
        // Let the last '%' swallow one more character and retry.
        starT += utf8::seqLength(static_cast<unsigned char>(text[starT]));
        t = starT;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == '%' && (escape.empty() || pattern.compare(p, escape.size(), escape) != 0))
        ++p;
    return p == pattern.size();
}

}  // namespace platform::oradb
