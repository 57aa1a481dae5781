#pragma once

#include <QString>

#include <string_view>

namespace platform::oradb {

// Month and day names of one NLS_DATE_LANGUAGE, in upper case UTF-8, with the
// widths Oracle pads MONTH and DAY to.
struct DateLanguage {
    std::string_view months[12];
    std::string_view monthAbbreviations[12];
    std::string_view days[7];  // Sunday first
    std::string_view dayAbbreviations[7];
    int monthWidth;
    int dayWidth;
};

// "AMERICAN" (also the fallback) or "BRAZILIAN PORTUGUESE".
const DateLanguage& dateLanguage(const QString& name);

}  // namespace platform::oradb
