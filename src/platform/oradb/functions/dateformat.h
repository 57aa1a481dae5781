#pragma once

#include "platform/oradb/functions/dateformatmodel.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::oradb {

struct SessionSettings;

// TO_CHAR(date, format): names in the session's date language; FM toggles
// padding; the week starts on Sunday (D), as in Oracle's AMERICA territory.
std::string formatDate(double serial, std::string_view format, const SessionSettings& session);
// The same with the format already parsed (callers cache it per statement).
std::string formatDate(double serial, const std::vector<DateElement>& format, const SessionSettings& session);

// TO_DATE(text, format): Oracle's lenient reading (fewer digits, any
// punctuation for punctuation, month names or abbreviations), its RR rule and
// defaults (day 1, the current month and year, midnight); ORA-018xx errors.
double parseDate(std::string_view text, std::string_view format, const SessionSettings& session);

// The current date of the session: the statement's time, or the clock when
// no statement time was set.
double sessionNow(const SessionSettings& session);

}  // namespace platform::oradb
