#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::oradb {

// One element of a date format model.
struct DateElement {
    enum Kind {
        Literal,      // quoted text or punctuation, in `text`
        FillMode,     // FM toggles padding
        Exact,        // FX
        SignedYear, Year4, Year3, Year2, Year1, RoundYear4, RoundYear2,
        Month, MonthAbbr, MonthName,
        DayOfMonth, DayOfYear, DayOfWeek, DayAbbr, DayName,
        Hour12, Hour24, Minute, Second, SecondsOfDay,
        Meridian, MeridianDots,
        Quarter, WeekOfYear, WeekOfMonth, IsoWeek, Julian, Century,
    };
    enum class Case { Upper, Capital, Lower };

    Kind kind = Literal;
    Case letterCase = Case::Upper;
    std::string text;
};

// ORA-01821 on anything that is no date format element.
std::vector<DateElement> parseDateFormat(std::string_view format);

}  // namespace platform::oradb
