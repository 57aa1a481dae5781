#pragma once

#include <QVariant>

#include <cstdint>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform::oradb {

// Values between Qt and SQLite in the engine's storage: Oracle's empty
// string is NULL, dates are day numbers.
void bindVariant(sqlite3_stmt* statement, int index, const QVariant& value);
void resultVariant(sqlite3_context* context, const QVariant& value);
QVariant valueToVariant(sqlite3_value* value);

// A number made to fit NUMBER(precision, scale).
struct NumberFit {
    bool ok = true;          // false: more integer digits than precision - scale
    bool isInteger = false;
    std::int64_t integer = 0;
    double value = 0;
};
NumberFit fitNumber(sqlite3_value* value, int precision, int scale);
NumberFit fitNumber(double value, int precision, int scale);

}  // namespace platform::oradb
