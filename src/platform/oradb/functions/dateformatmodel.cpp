#include "platform/oradb/functions/dateformatmodel.h"

#include "platform/oradb/functions/oraerror.h"

#include <cctype>

namespace platform::oradb {

namespace {

struct Keyword {
    std::string_view name;
    DateElement::Kind kind;
};

// Longest first wherever one name starts another.
constexpr Keyword kKeywords[] = {
    {"SYYYY", DateElement::SignedYear}, {"YYYY", DateElement::Year4}, {"YYY", DateElement::Year3},
    {"YY", DateElement::Year2}, {"Y", DateElement::Year1}, {"RRRR", DateElement::RoundYear4},
    {"RR", DateElement::RoundYear2}, {"MONTH", DateElement::MonthName}, {"MON", DateElement::MonthAbbr},
    {"MM", DateElement::Month}, {"MI", DateElement::Minute}, {"DDD", DateElement::DayOfYear},
    {"DAY", DateElement::DayName}, {"DD", DateElement::DayOfMonth}, {"DY", DateElement::DayAbbr},
    {"D", DateElement::DayOfWeek}, {"HH24", DateElement::Hour24}, {"HH12", DateElement::Hour12},
    {"HH", DateElement::Hour12}, {"SSSSS", DateElement::SecondsOfDay}, {"SS", DateElement::Second},
    {"A.M.", DateElement::MeridianDots}, {"P.M.", DateElement::MeridianDots}, {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian}, {"Q", DateElement::Quarter}, {"WW", DateElement::WeekOfYear},
    {"W", DateElement::WeekOfMonth}, {"IW", DateElement::IsoWeek}, {"J", DateElement::Julian},
    {"FM", DateElement::FillMode}, {"FX", DateElement::Exact}, {"SCC", DateElement::Century},
    {"CC", DateElement::Century},
};

bool matchesAt(std::string_view format, std::size_t pos, std::string_view name)
{
    if (format.size() - pos < name.size())
        return false;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(format[pos + k])) != name[k])
            return false;
    return true;
}

bool isPunctuation(char c)
{
    return c == '/' || c == '-' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ';
}

// Oracle: "Month" gives "January", "MONTH" "JANUARY", "month" "january"; the
// first two letters decide.
DateElement::Case caseOf(std::string_view written)
{
    const auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (isLower(written[0]))
        return DateElement::Case::Lower;
    if (written.size() > 1 && isLower(written[1]))
        return DateElement::Case::Capital;
    return DateElement::Case::Upper;
}

}  // namespace

std::vector<DateElement> parseDateFormat(std::string_view format)
{
    std::vector<DateElement> elements;
    std::size_t pos = 0;
    const auto addLiteral = [&elements](std::string_view text) {
        if (!elements.empty() && elements.back().kind == DateElement::Literal)
            elements.back().text.append(text);
        else
            elements.push_back(DateElement{DateElement::Literal, DateElement::Case::Upper, std::string(text)});
    };
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '"') {
            const std::size_t close = format.find('"', pos + 1);
            if (close == std::string_view::npos)
                throw OraError("ORA-01821: date format not recognized");
            addLiteral(format.substr(pos + 1, close - pos - 1));
            pos = close + 1;
            continue;
        }
        bool matched = false;
        for (const Keyword& k : kKeywords) {
            if (matchesAt(format, pos, k.name)) {
                elements.push_back(DateElement{k.kind, caseOf(format.substr(pos, k.name.size())), {}});
                pos += k.name.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (!isPunctuation(c))
            throw OraError("ORA-01821: date format not recognized");
        addLiteral(format.substr(pos, 1));
        ++pos;
    }
    return elements;
}

}  // namespace platform::oradb
