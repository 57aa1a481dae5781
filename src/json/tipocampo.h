#pragma once

namespace json {

// How a mapped value is written in the JSON message; the order is fixed
// because the integration stores and compares the kinds by position.
enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney,
};

}  // namespace json
