#pragma once

#include <string_view>

namespace platform::oradb {

// A DATE broken down. Dates are stored as days since 1899-12-30 00:00 with the
// time as the fraction, whole seconds (see oraclefunctions.h).
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Floors, so that dates before 1899-12-30 also carry their time forward
// (-0.25 is 1899-12-29 18:00), which keeps date arithmetic linear.
DateTime toDateTime(double serial);
double toSerial(const DateTime& dt);
// Rounds to whole seconds.
double roundToSeconds(double serial);
// The serial when it is a date Oracle's DATE holds (January 1, 4712 BC to
// December 31, 9999); ORA-01841 otherwise.
double checkedDate(double serial);

long long daysFromCivil(int year, int month, int day);
bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfYear(const DateTime& dt);
// 0 = Sunday ... 6 = Saturday.
int dayOfWeek(double serial);
// Julian day number of the date.
long long julianDay(double serial);

double addMonths(double serial, long long months);
double lastDay(double serial);
double monthsBetween(double a, double b);

// TRUNC(date, fmt) and ROUND(date, fmt). The week starts on Sunday, as in
// Oracle's AMERICA territory. ORA-01821 on an unknown format.
double truncDate(double serial, std::string_view format);
double roundDate(double serial, std::string_view format);

}  // namespace platform::oradb
