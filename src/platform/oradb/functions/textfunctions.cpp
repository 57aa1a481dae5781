#include "platform/oradb/functions/textfunctions.h"

#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/utf8.h"

#include <QString>

namespace platform::oradb {

namespace {

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string toStd(const QString& s)
{
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

template <typename Map>
std::string mapAscii(std::string_view s, Map map)
{
    std::string out(s);
    for (char& c : out)
        c = map(c);
    return out;
}

// Whether the character at byte `pos` of `s` occurs in `set` (UTF-8 makes a
// whole-sequence search land only on character boundaries).
bool inSet(std::string_view s, std::size_t pos, std::string_view set)
{
    return set.find(utf8::charAt(s, pos)) != std::string_view::npos;
}

// Oracle's longest VARCHAR2; a pad never grows past it, whatever n asks.
constexpr long long kMaxTextLength = 32767;

std::string repeatPad(std::string_view pad, std::size_t chars)
{
    std::string out;
    if (utf8::isAscii(pad)) {
        while (out.size() < chars)
            out.append(pad.substr(0, chars - out.size()));
        return out;
    }
    std::size_t pos = 0;
    for (std::size_t k = 0; k < chars; ++k) {
        if (pos >= pad.size())
            pos = 0;
        const std::string_view c = utf8::charAt(pad, pos);
        out.append(c);
        pos += c.size();
    }
    return out;
}

}  // namespace

std::string toUpper(std::string_view s)
{
    if (utf8::isAscii(s))
        return mapAscii(s, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return toStd(toQString(s).toUpper());
}

std::string toLower(std::string_view s)
{
    if (utf8::isAscii(s))
        return mapAscii(s, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return toStd(toQString(s).toLower());
}

std::string initCap(std::string_view s)
{
    QString text = toQString(s);
    bool wordStart = true;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c.isLetterOrNumber() || c.isMark()) {
            text[k] = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        } else if (!c.isSurrogate()) {
            wordStart = true;
        }
    }
    return toStd(text);
}

std::string_view substr(std::string_view s, long long position, std::optional<long long> length)
{
    if (length && *length < 1)
        return {};
    const bool ascii = utf8::isAscii(s);
    const long long chars = ascii ? static_cast<long long>(s.size()) : static_cast<long long>(utf8::length(s));
    long long start = position == 0 ? 1 : position;
    if (start < 0)
        start += chars + 1;
    if (start < 1 || start > chars)
        return {};
    const long long count = length ? std::min(*length, chars - start + 1) : chars - start + 1;
    if (ascii)
        return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
    const std::size_t from = utf8::offsetOf(s, static_cast<std::size_t>(start - 1));
    const std::string_view rest = s.substr(from);
    return rest.substr(0, utf8::offsetOf(rest, static_cast<std::size_t>(count)));
}

long long instr(std::string_view s, std::string_view sub, long long position, long long occurrence)
{
    if (occurrence < 1)
        throw OraError("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
    if (position == 0 || sub.empty())
        return 0;
    const bool ascii = utf8::isAscii(s);
    const long long chars = ascii ? static_cast<long long>(s.size()) : static_cast<long long>(utf8::length(s));
    const auto toChars = [&](std::size_t byte) {
        return ascii ? static_cast<long long>(byte) : static_cast<long long>(utf8::length(s.substr(0, byte)));
    };
    if (position > 0) {
        if (position > chars)
            return 0;
        // Occurrences may overlap, as in Oracle.
        std::size_t from = ascii ? static_cast<std::size_t>(position - 1)
                                 : utf8::offsetOf(s, static_cast<std::size_t>(position - 1));
        while (true) {
            const std::size_t hit = s.find(sub, from);
            if (hit == std::string_view::npos)
                return 0;
            if (--occurrence == 0)
                return toChars(hit) + 1;
            from = hit + utf8::seqLength(static_cast<unsigned char>(s[hit]));
        }
    }
    const long long startChar = chars + position;  // 0-based character where the backward search starts
    if (startChar < 0)
        return 0;
    std::size_t last = ascii ? static_cast<std::size_t>(startChar) : utf8::offsetOf(s, static_cast<std::size_t>(startChar));
    while (true) {
        const std::size_t hit = s.rfind(sub, last);
        if (hit == std::string_view::npos)
            return 0;
        if (--occurrence == 0)
            return toChars(hit) + 1;
        if (hit == 0)
            return 0;
        last = hit - 1;
    }
}

std::string_view ltrim(std::string_view s, std::string_view set)
{
    std::size_t pos = 0;
    while (pos < s.size() && inSet(s, pos, set))
        pos += utf8::seqLength(static_cast<unsigned char>(s[pos]));
    return s.substr(pos);
}

std::string_view rtrim(std::string_view s, std::string_view set)
{
    std::size_t end = s.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
            --start;
        if (!inSet(s, start, set))
            break;
        end = start;
    }
    return s.substr(0, end);
}

std::string_view trimChars(char mode, std::string_view ch, std::string_view s)
{
    if (utf8::length(ch) != 1)
        throw OraError("ORA-30001: trim set should have only one character");
    if (mode == 'L' || mode == 'B')
        s = ltrim(s, ch);
    if (mode == 'T' || mode == 'B')
        s = rtrim(s, ch);
    return s;
}

std::string lpad(std::string_view s, long long n, std::string_view pad)
{
    if (n < 1 || pad.empty())
        return {};
    n = std::min(n, kMaxTextLength);
    const auto length = static_cast<long long>(utf8::length(s));
    if (length >= n)
        return std::string(substr(s, 1, n));
    std::string out = repeatPad(pad, static_cast<std::size_t>(n - length));
    out.append(s);
    return out;
}

std::string rpad(std::string_view s, long long n, std::string_view pad)
{
    if (n < 1 || pad.empty())
        return {};
    n = std::min(n, kMaxTextLength);
    const auto length = static_cast<long long>(utf8::length(s));
    if (length >= n)
        return std::string(substr(s, 1, n));
    std::string out(s);
    out.append(repeatPad(pad, static_cast<std::size_t>(n - length)));
    return out;
}

std::string replace(std::string_view s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string translate(std::string_view s, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::string_view ch = utf8::charAt(s, pos);
        pos += ch.size();
        std::size_t place = 0;
        std::size_t at = 0;
        while (at < from.size() && utf8::charAt(from, at) != ch) {
            at += utf8::charAt(from, at).size();
            ++place;
        }
        if (at >= from.size()) {
            out.append(ch);
            continue;
        }
        const std::size_t target = utf8::offsetOf(to, place);
        if (target < to.size())
            out.append(utf8::charAt(to, target));
    }
    return out;
}

std::string chr(long long code)
{
    if (code < 0 || code > 0xFFFFFFFFLL)
        throw OraError("ORA-01428: argument '" + std::to_string(code) + "' is out of range");
    std::string out;
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((code >> shift) & 0xFF);
        if (byte != 0 || started || shift == 0) {
            out.push_back(static_cast<char>(byte));
            started = true;
        }
    }
    return out;
}

long long asciiCode(std::string_view s)
{
    long long code = 0;
    for (char c : utf8::charAt(s, 0))
        code = code * 256 + static_cast<unsigned char>(c);
    return code;
}

}  // namespace platform::oradb
