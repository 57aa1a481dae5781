#pragma once

#include "platform/oradb/functions/number.h"

#include <QChar>

#include <string_view>

namespace platform::oradb {

struct SessionSettings;

// Oracle's implicit text-to-number conversion and TO_NUMBER(s): blanks around
// the number, a sign, digits, the session's decimal character, an exponent.
// Returns false when the text is no number (the caller raises ORA-01722).
bool parseNumber(std::string_view text, QChar decimalChar, Number& out);

// As parseNumber, raising ORA-01722.
Number toNumber(std::string_view text, QChar decimalChar);

// TO_NUMBER(s, format): the text must fit the format model (group and decimal
// characters where the model has them, no more digits than it has).
Number toNumber(std::string_view text, std::string_view format, const SessionSettings& session);

}  // namespace platform::oradb
