#include "platform/oradb/functions/calendar.h"
#include "platform/oradb/functions/dateformat.h"
#include "platform/oradb/functions/dateformatmodel.h"
#include "platform/oradb/functions/datenames.h"
#include "platform/oradb/functions/oraerror.h"
#include "platform/oradb/functions/utf8.h"
#include "platform/oradb/session.h"

#include <QString>

#include <cctype>

namespace platform::oradb {

namespace {

[[noreturn]] void fail(const char* text) { throw OraError(text); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; }

struct Reader {
    std::string_view in;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= in.size(); }
    void skipBlanks()
    {
        while (pos < in.size() && in[pos] == ' ')
            ++pos;
    }
    // Up to `maxDigits` digits; false when none is there.
    bool number(int maxDigits, long long& value, int& count)
    {
        value = 0;
        count = 0;
        while (count < maxDigits && pos < in.size() && isDigit(in[pos])) {
            value = value * 10 + (in[pos] - '0');
            ++pos;
            ++count;
        }
        return count > 0;
    }
    // Case-insensitive match of an upper-case UTF-8 name at the reading position.
    bool name(std::string_view upperName)
    {
        if (in.size() - pos < upperName.size())
            return false;
        if (utf8::isAscii(upperName)) {
            for (std::size_t k = 0; k < upperName.size(); ++k)
                if (std::toupper(static_cast<unsigned char>(in[pos + k])) != upperName[k])
                    return false;
            pos += upperName.size();
            return true;
        }
        const QString candidate = QString::fromUtf8(in.data() + pos, static_cast<qsizetype>(upperName.size()));
        const QString expected = QString::fromUtf8(upperName.data(), static_cast<qsizetype>(upperName.size()));
        if (candidate.toUpper() != expected)
            return false;
        pos += upperName.size();
        return true;
    }
    // Index of the first of `names` found (longest names should come first).
    int oneOf(const std::string_view* names, int count)
    {
        int best = -1;
        std::size_t bestLength = 0;
        for (int k = 0; k < count; ++k) {
            const std::size_t start = pos;
            if (name(names[k]) && names[k].size() > bestLength) {
                best = k;
                bestLength = names[k].size();
            }
            pos = start;
        }
        if (best >= 0)
            pos += bestLength;
        return best;
    }
};

// Groups of elements that may each appear once (ORA-01810).
enum Group { GYear = 1, GMonth = 2, GDay = 4, GHour = 8, GMinute = 16, GSecond = 32, GMeridian = 64,
             GWeekday = 128, GDayOfYear = 256, GJulian = 512 };

int groupOf(DateElement::Kind kind)
{
    switch (kind) {
    case DateElement::SignedYear: case DateElement::Year4: case DateElement::Year3: case DateElement::Year2:
    case DateElement::Year1: case DateElement::RoundYear4: case DateElement::RoundYear2:
        return GYear;
    case DateElement::Month: case DateElement::MonthAbbr: case DateElement::MonthName:
        return GMonth;
    case DateElement::DayOfMonth:
        return GDay;
    case DateElement::DayOfYear:
        return GDayOfYear;
    case DateElement::DayOfWeek: case DateElement::DayAbbr: case DateElement::DayName:
        return GWeekday;
    case DateElement::Hour12: case DateElement::Hour24:
        return GHour;
    case DateElement::Minute:
        return GMinute;
    case DateElement::Second: case DateElement::SecondsOfDay:
        return GSecond;
    case DateElement::Meridian: case DateElement::MeridianDots:
        return GMeridian;
    case DateElement::Julian:
        return GJulian;
    default:
        return 0;
    }
}

int maxDigitsOf(DateElement::Kind kind)
{
    switch (kind) {
    case DateElement::SignedYear: case DateElement::Year4: case DateElement::RoundYear4:
        return 4;
    case DateElement::Year3: case DateElement::DayOfYear:
        return 3;
    case DateElement::Year1: case DateElement::DayOfWeek:
        return 1;
    case DateElement::SecondsOfDay:
        return 5;
    case DateElement::Julian:
        return 7;
    default:
        return 2;
    }
}

// Oracle's RR: a two-digit year lands within 50 years of the current one.
int roundYear(int twoDigits, int currentYear)
{
    const int century = currentYear - currentYear % 100;
    const int current = currentYear % 100;
    if (twoDigits < 50)
        return current < 50 ? century + twoDigits : century + 100 + twoDigits;
    return current < 50 ? century - 100 + twoDigits : century + twoDigits;
}

}  // namespace

double parseDate(std::string_view text, std::string_view format, const SessionSettings& session)
{
    const std::vector<DateElement> elements = parseDateFormat(format);
    const DateLanguage& names = dateLanguage(session.dateLanguage);
    const DateTime now = toDateTime(sessionNow(session));

    DateTime dt{now.year, now.month, 1, 0, 0, 0};
    int seen = 0;
    int hour12 = -1;
    int meridian = -1;  // 0 AM, 1 PM
    int dayOfYearValue = -1;
    long long julian = -1;
    long long secondsOfDay = -1;
    Reader r{text};
    r.skipBlanks();

    for (const DateElement& e : elements) {
        if (e.kind == DateElement::FillMode || e.kind == DateElement::Exact)
            continue;
        if (r.atEnd())
            break;  // Oracle takes a shorter input; the rest keeps its defaults.
        if (e.kind == DateElement::Literal) {
            for (char c : e.text) {
                if (r.atEnd())
                    break;
                if (!isAlnum(static_cast<unsigned char>(c))) {
                    // Punctuation matches any run of punctuation, or none.
                    while (!r.atEnd() && !isAlnum(static_cast<unsigned char>(r.in[r.pos])))
                        ++r.pos;
                } else if (std::toupper(static_cast<unsigned char>(r.in[r.pos]))
                           == std::toupper(static_cast<unsigned char>(c))) {
                    ++r.pos;
                } else {
                    fail("ORA-01861: literal does not match format string");
                }
            }
            continue;
        }
        const int group = groupOf(e.kind);
        if (group == 0)
            fail("ORA-01820: format code cannot appear in date input format");
        if (seen & group)
            fail("ORA-01810: format code appears twice");
        seen |= group;
        r.skipBlanks();

        long long value = 0;
        int digits = 0;
        switch (e.kind) {
        case DateElement::MonthAbbr:
        case DateElement::MonthName:
        case DateElement::Month: {
            if (e.kind == DateElement::Month && r.number(2, value, digits)) {
                if (value < 1 || value > 12)
                    fail("ORA-01843: not a valid month");
                dt.month = static_cast<int>(value);
                break;
            }
            int m = r.oneOf(names.months, 12);
            if (m < 0)
                m = r.oneOf(names.monthAbbreviations, 12);
            if (m < 0)
                fail("ORA-01843: not a valid month");
            dt.month = m + 1;
            break;
        }
        case DateElement::DayAbbr:
        case DateElement::DayName: {
            int d = r.oneOf(names.days, 7);
            if (d < 0)
                d = r.oneOf(names.dayAbbreviations, 7);
            if (d < 0)
                fail("ORA-01846: not a valid day of the week");
            break;
        }
        case DateElement::Meridian:
        case DateElement::MeridianDots: {
            static constexpr std::string_view kMarks[] = {"A.M.", "P.M.", "AM", "PM"};
            const int m = r.oneOf(kMarks, 4);
            if (m < 0)
                fail("ORA-01855: AM/A.M. or PM/P.M. required");
            meridian = m % 2;
            break;
        }
        default: {
            bool negative = false;
            if (e.kind == DateElement::SignedYear && !r.atEnd() && (r.in[r.pos] == '-' || r.in[r.pos] == '+')) {
                negative = r.in[r.pos] == '-';
                ++r.pos;
            }
            int maxDigits = maxDigitsOf(e.kind);
            if (e.kind == DateElement::RoundYear2 || e.kind == DateElement::Year2) {
                // A full year where two digits were asked for is taken as it is,
                // unless the digits run on into the next element ("YYMMDD").
                std::size_t run = r.pos;
                while (run < r.in.size() && isDigit(r.in[run]))
                    ++run;
                if (run - r.pos == 3 || run - r.pos == 4)
                    maxDigits = 4;
            }
            if (!r.number(maxDigits, value, digits))
                fail("ORA-01858: a non-numeric character was found where a numeric was expected");
            switch (e.kind) {
            case DateElement::SignedYear:
            case DateElement::Year4:
                dt.year = static_cast<int>(negative ? -value : value);
                if (dt.year == 0)
                    fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
                break;
            case DateElement::Year3:
                dt.year = now.year - now.year % 1000 + static_cast<int>(value);
                break;
            case DateElement::Year2:
                dt.year = digits <= 2 ? now.year - now.year % 100 + static_cast<int>(value) : static_cast<int>(value);
                break;
            case DateElement::Year1:
                dt.year = now.year - now.year % 10 + static_cast<int>(value);
                break;
            case DateElement::RoundYear2:
            case DateElement::RoundYear4:
                dt.year = digits <= 2 ? roundYear(static_cast<int>(value), now.year) : static_cast<int>(value);
                if (dt.year == 0)
                    fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
                break;
            case DateElement::DayOfMonth:
                if (value < 1 || value > 31)
                    fail("ORA-01847: day of month must be between 1 and last day of month");
                dt.day = static_cast<int>(value);
                break;
            case DateElement::DayOfYear:
                dayOfYearValue = static_cast<int>(value);
                break;
            case DateElement::DayOfWeek:
                if (value < 1 || value > 7)
                    fail("ORA-01846: not a valid day of the week");
                break;
            case DateElement::Hour12:
                if (value < 1 || value > 12)
                    fail("ORA-01849: hour must be between 1 and 12");
                hour12 = static_cast<int>(value);
                break;
            case DateElement::Hour24:
                if (value > 23)
                    fail("ORA-01850: hour must be between 0 and 23");
                dt.hour = static_cast<int>(value);
                break;
            case DateElement::Minute:
                if (value > 59)
                    fail("ORA-01851: minutes must be between 0 and 59");
                dt.minute = static_cast<int>(value);
                break;
            case DateElement::Second:
                if (value > 59)
                    fail("ORA-01852: seconds must be between 0 and 59");
                dt.second = static_cast<int>(value);
                break;
            case DateElement::SecondsOfDay:
                if (value > 86399)
                    fail("ORA-01853: seconds in day must be between 0 and 86399");
                secondsOfDay = value;
                break;
            case DateElement::Julian:
                if (value < 1 || value > 5373484)
                    fail("ORA-01854: julian date must be between 1 and 5373484");
                julian = value;
                break;
            default:
                break;
            }
        }
        }
    }
    r.skipBlanks();
    if (!r.atEnd())
        fail("ORA-01830: date format picture ends before converting entire input string");

    if (hour12 >= 0)
        dt.hour = hour12 % 12 + (meridian == 1 ? 12 : 0);
    if (secondsOfDay >= 0) {
        dt.hour = static_cast<int>(secondsOfDay / 3600);
        dt.minute = static_cast<int>(secondsOfDay / 60 % 60);
        dt.second = static_cast<int>(secondsOfDay % 60);
    }
    if (julian >= 0) {
        const DateTime j = toDateTime(static_cast<double>(julian - julianDay(0.0)));
        dt.year = j.year;
        dt.month = j.month;
        dt.day = j.day;
    }
    if (dayOfYearValue >= 0) {
        if (dayOfYearValue < 1 || dayOfYearValue > (isLeapYear(dt.year) ? 366 : 365))
            fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        const DateTime d = toDateTime(toSerial(DateTime{dt.year, 1, 1, 0, 0, 0}) + dayOfYearValue - 1);
        dt.month = d.month;
        dt.day = d.day;
    }
    if (dt.day > daysInMonth(dt.year, dt.month))
        fail("ORA-01839: date not valid for month specified");
    return toSerial(dt);
}

}  // namespace platform::oradb
